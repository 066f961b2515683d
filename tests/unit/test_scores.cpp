// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/scores.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks that ScoreText turns right answers out of questions into a whole percentage followed by "
// %", from 0 to 100, with at least one question in each case.
struct TScoreCase
{
    int correct;
    int questions;
    const char* text;
};

TEST(ScoreText, RoundedPercentage)
{
    // Exactly 57.5 would go to the even 58; 23 / 40 gives 57 because the double is rounded, not
    // the fraction.
    const TScoreCase cases[] = {
        { 1, 3, "33 %" },
        { 2, 3, "67 %" },
        { 1, 8, "12 %" }, // 12.5, half to even
        { 3, 8, "38 %" }, // 37.5
        { 5, 8, "62 %" }, // 62.5
        { 7, 8, "88 %" }, // 87.5
        { 1, 2, "50 %" },
        { 23, 40, "57 %" }, // 23 / 40 lies just below 0.575 in double precision
        { 0, 1, "0 %" },
        { 0, 17, "0 %" },
        { 1, 1, "100 %" },
        { 17, 17, "100 %" },
        { 1, 6, "17 %" },
        { 52, 104, "50 %" },
    };
    for (const TScoreCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.correct) + "/" + std::to_string(c.questions));
        EXPECT_EQ(ScoreText(c.correct, c.questions), c.text);
    }
}

} // namespace
