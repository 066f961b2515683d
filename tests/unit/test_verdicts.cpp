// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/verdicts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks that MissedCastles picks the castles answered wrongly, once each and in the order of the
// verdicts. V builds a verdict whose answer is the castle's name when right and empty when wrong,
// and Names turns the result into code/name strings that the table can list.
TVerdict V(const char* code, const char* name, bool right)
{
    return { { code, name }, "Player 1", right ? name : "", right };
}

// The code is part of the string because two castles may share a name: SCO/A and ENG/A differ, and
// a blank castle gives just a slash.
std::vector<std::string> Names(const TCastles& castles)
{
    std::vector<std::string> names;
    for (const TCastle& c : castles)
        names.push_back(c.Code + "/" + c.Name);
    return names;
}

struct TMissedCase
{
    const char* what;
    TVerdicts verdicts;
    std::vector<std::string> missed;
};

TEST(MissedCastles, TheWrongOnesOnceInTheOrderAsked)
{
    const TMissedCase cases[] = {
        { "none judged", {}, {} },
        { "all right", { V("SCO", "A", true), V("ENG", "B", true) }, {} },
        { "wrong ones in order",
            { V("SCO", "C", false), V("ENG", "B", true), V("WAL", "A", false) },
            { "SCO/C", "WAL/A" } },
        { "the same castle twice is practised once",
            { V("SCO", "A", false), V("SCO", "A", false), V("SCO", "B", false) },
            { "SCO/A", "SCO/B" } },
        { "same name, other code: two castles", { V("SCO", "A", false), V("ENG", "A", false) },
            { "SCO/A", "ENG/A" } },
        { "an empty name is a castle too", { V("", "", false) }, { "/" } },
    };
    for (const TMissedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(MissedCastles(c.verdicts)), c.missed);
    }
}

} // namespace
