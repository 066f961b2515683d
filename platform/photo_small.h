// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <cstddef>
#include <string>

// A small picture of the whole photo under path, fitted within fit device pixels (its aspect
// kept, upright as its EXIF orientation says), in the format and with the errors of
// DecodePhotoScaled. A progressive photo whose 1/8 scale still covers the picture is made from
// its first scans only, up to the one that brings the last component's first DC values: about a
// tenth of the work of every scan, and within a level or two of that picture at such sizes.
// Any other photo gives exactly DecodePhotoScaled(path, fit, stop).
QImage DecodeSmallPicture(
    const std::string& path, QSize fit, const std::atomic<bool>* stop = nullptr);

// The same, from the photo's bytes in memory; path only names the photo in errors.
QImage DecodeSmallPicture(const unsigned char* data, std::size_t size, const std::string& path,
    QSize fit, const std::atomic<bool>* stop = nullptr);
