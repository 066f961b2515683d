// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/photo_prefetch.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

class QWidget;

// The size, at most wanted, at which a window opened over near fits the available area of near's
// screen with a frame as thick as that of near's window, so that its buttons stay in reach.
QSize FitOnScreen(const QWidget* near, QSize wanted);

// What the whole photo is scaled down to fit for a view opened over near, in device pixels: 90%
// of the available area of near's screen with the frame fitted in, and that screen's ratio.
struct TWholePhotoFit
{
    QSize Fit;
    qreal Ratio = 1;
};
TWholePhotoFit WholePhotoFit(const QWidget* near);

// Opens the whole photo under path in a window of its own, application-modal (timers keep
// ticking behind it, as behind a message), turned upright and scaled down to fit 90% of the
// screen at the screen's device resolution; a smaller photo is shown at its own size. Returns
// at once, the window at its final size: the photo is decoded on another thread, and until it
// is there the window shows shown (the photo area's picture) when that is the whole photo, a
// plain placeholder otherwise. Escape, F11 or a click closes the window at any moment, which
// stops the decode without waiting and deletes the window; a second call closes a view of the
// same parent still open. Throws std::runtime_error naming the photo, before any window opens,
// when its header cannot be read; a decode that fails later closes the window and shows the
// standard error report. hold is called before the decode (see TDecodeHold). made, when not
// null, is that decode made ahead (at WholePhotoFit(parent)): it is shown at once and nothing is
// read.
void ShowWholePhoto(QWidget* parent, const std::string& path, const QString& title,
    const QImage& shown = QImage(), TDecodeHold hold = {}, const QImage& made = QImage());
