// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/photo_loader.h"

#include <QImage>
#include <QSize>
#include <atomic>
#include <string>

// How the photo area shows a photo: at a scale factor, either the middle of the photo at one
// photo pixel per device pixel or, fitted, the whole photo scaled down into the area.
struct TPhotoView
{
    qreal Ratio = 1; // device pixels per pixel of the area
    bool Fit = false;

    // The area in device pixels.
    QSize Area() const;
    bool operator==(const TPhotoView&) const = default;
};

// The picture the area shows of the photo under path, in device pixels, turned upright: its
// middle part (or, fitted, the whole photo scaled down, its shape kept) within Area(). A photo
// smaller than the area at that factor (fitted: one that fits it) is taken as at factor 1 and
// enlarged by the factor, so it covers the same part of the area at every factor.
// Throws as LoadPhoto does; fitted, a stopped decode too is a TPhotoDecodeStopped.
QImage DecodeShownPhoto(
    const std::string& path, TPhotoView view, const std::atomic<bool>* stop = nullptr);
