// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Marks a text for the translation catalogue in code that links no toolkit: lupdate finds the
// mark, and the program or the checker translate the text where they show it. Spelled as the
// toolkit spells it, so both may be seen in one file.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
