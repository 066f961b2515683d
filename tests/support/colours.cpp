// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/colours.h"

#include <QApplication>
#include <QLineEdit>
#include <initializer_list>

namespace {
// Checks a line edit's palette in three colour groups, against one fixed colour or the
// application's palette for that widget; both checks stop at the first mismatch.
constexpr std::initializer_list<QPalette::ColorGroup> kGroups
    = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
}

bool IsAqua(const QLineEdit* edit)
{
    for (const QPalette::ColorGroup group : kGroups)
        if (edit->palette().color(group, QPalette::Base) != kAquaColour)
            return false;
    return true;
}

bool HasDefaultColours(const QLineEdit* edit)
{
    // The lookup goes by the widget's class, so a palette set for all line edits still counts as
    // the default.
    const QPalette normal = QApplication::palette(edit);
    for (const QPalette::ColorGroup group : kGroups)
        for (const QPalette::ColorRole role : { QPalette::Base, QPalette::Text })
            if (edit->palette().color(group, role) != normal.color(group, role))
                return false;
    return true;
}
