// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <string>

// The whole photo under path, turned upright as its EXIF orientation says, scaled down to fit
// within fit (in pixels, its aspect kept); a photo that fits already comes at its own size.
// libjpeg decodes it at the smallest of its reduced scales that is still at least that large,
// then a smooth scaling makes up the rest. The result is QImage::Format_RGB32.
// Throws std::runtime_error whose message names the path, as LoadPhoto does: TPhotoDecodeError
// for bytes that cannot be shown, TPhotoDecodeStopped when *stop was set during the decode
// (from any thread; nullptr when nobody stops it).
QImage DecodePhotoScaled(
    const std::string& path, QSize fit, const std::atomic<bool>* stop = nullptr);
