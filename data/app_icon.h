// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The application's emblem, a castle on a round badge, drawn for a square icon of the given
// size with a transparent background.
QImage DrawAppIcon(int size);
