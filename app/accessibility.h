// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// What the name box of the player whose turn it is tells assistive technology, as the form says it.
QString TurnDescription();

// Read-only line edits report the read-only state and plain text only: no editable state and
// no editable-text interface, so a screen reader does not offer to type into them. The factory
// is installed once; the window's read-only boxes are given interfaces of that kind.
void InstallReadOnlyEditAccessibility(QWidget* window);
