// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui_main_window.h"

// Builds the window from its form, then gives it what the form cannot state: a 17-pixel font
// on every control and menu, radio buttons sized to their captions, the drop-down list's row
// height, the frame's buttons, and the client size and screen position.
void BuildForm(QMainWindow* window, Ui::fVantrelle& form);
