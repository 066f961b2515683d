// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_shown.h"

#include "platform/photo_header.h"
#include "platform/photo_scaled.h"

#include <QtMath>
#include <stdexcept>

QSize TPhotoView::Area() const
{
    return { qCeil(kPhotoAreaWidth * Ratio), qCeil(kPhotoAreaHeight * Ratio) };
}

namespace {

QImage Decode(const std::string& path, QSize area, bool fit, const std::atomic<bool>* stop)
{
    if (!fit)
        return LoadPhoto(path, area.width(), area.height(), stop);
    try {
        return DecodePhotoScaled(path, area, stop);
    } catch (const std::runtime_error& e) {
        // The scaled decode has one error for all; a stop must still read as a stop.
        if (stop != nullptr && *stop)
            throw TPhotoDecodeStopped(e.what());
        throw;
    }
}

// Whether the upright photo is shown as at factor 1 and enlarged.
bool Enlarged(const std::string& path, TPhotoView view)
{
    TPhotoHeader header;
    if (view.Ratio <= 1 || !ReadPhotoHeader(path, &header))
        return false;
    const QSize photo = UprightPhotoSize(header);
    const QSize area = view.Area();
    const bool narrower = photo.width() < area.width(), lower = photo.height() < area.height();
    if (view.Fit)
        return photo.width() <= area.width() && photo.height() <= area.height();
    return narrower || lower;
}

} // namespace

QImage DecodeShownPhoto(const std::string& path, TPhotoView view, const std::atomic<bool>* stop)
{
    if (!Enlarged(path, view))
        return Decode(path, view.Area(), view.Fit, stop);
    const QImage atOne = Decode(path, TPhotoView {}.Area(), view.Fit, stop);
    const QSize size(
        qMax(1, qRound(atOne.width() * view.Ratio)), qMax(1, qRound(atOne.height() * view.Ratio)));
    return atOne.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
