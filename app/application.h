// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;

// What must be settled before the application object is made: how the desktop's scale factor
// is rounded.
void PrepareApplication();

// What the program sets on the application object before its window is made: the desktop
// entry it belongs to, and its icon, which follows once the first window has been painted.
void SetUpApplication();

// Runs then from the event loop once the first paint of watched (a widget), or of any widget
// when watched is the application, has been handled; not at all if watched goes first.
void AfterFirstPaint(QObject* watched, std::function<void()> then);
