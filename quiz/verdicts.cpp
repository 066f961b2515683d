// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verdicts.h"

#include <algorithm>

TCastles MissedCastles(const TVerdicts& verdicts)
{
    TCastles missed;
    for (const TVerdict& verdict : verdicts) {
        if (verdict.Right)
            continue;
        // A list may hold the same castle twice; it is practised once.
        const bool listed = std::any_of(missed.begin(), missed.end(), [&](const TCastle& c) {
            return c.Code == verdict.Castle.Code && c.Name == verdict.Castle.Name;
        });
        if (!listed)
            missed.push_back(verdict.Castle);
    }
    return missed;
}
