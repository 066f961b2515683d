// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class QLineEdit;

inline const QColor kAquaColour(0, 255, 255);
inline const QColor kLimeColour(0, 255, 0);
inline const QColor kRedColour(255, 0, 0);

// The background is aqua in every colour group, active window or not: the player whose turn it is.
bool IsAqua(const QLineEdit* edit);

// The background and the text are the palette's own in every colour group.
bool HasDefaultColours(const QLineEdit* edit);
