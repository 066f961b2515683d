// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What must be settled before the application object is made: how the desktop's scale factor
// is rounded.
void PrepareApplication();

// What the program sets on the application object before its window is made: the desktop
// entry it belongs to, and its icon, which follows once the event loop has turned once.
void SetUpApplication();
