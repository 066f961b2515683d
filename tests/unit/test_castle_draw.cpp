// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/castle_draw.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(QuizCastleCount, EvenForTwoPlayers)
{
    const struct
    {
        std::size_t length;
        int players;
        int expected;
    } cases[] = {
        { 35, 1, 35 },
        { 35, 2, 34 },
        { 104, 2, 104 },
        { 49, 2, 48 },
        { 1, 2, 0 },
        { 1, 1, 1 },
        { 0, 1, 0 },
        { 0, 2, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            "length " + std::to_string(c.length) + ", players " + std::to_string(c.players));
        EXPECT_EQ(QuizCastleCount(c.length, c.players), c.expected);
    }
}

// The source's default seed, whose first outputs times n, high 32 bits, give for n = 10:
// 8 1 9 8 1 9 9 2 6 3 0 5 ..., for n = 9: 7 1 8 7 1 8 8 1 5 ..., for n = 35: 28 ...
struct TNextCase
{
    const char* name;
    std::size_t length; // entries of the list, one done flag each
    std::vector<int> done;
    int castles;
    std::optional<int> expected;
};

const TNextCase kNextCases[] = {
    { "first draw", 10, {}, 10, 8 },
    { "one done", 10, { 8 }, 10, 1 },
    { "drawn again until free", 10, { 8, 1, 9 }, 10, 2 },
    { "last free castle", 10, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 10, 0 },
    { "last entry left out", 10, { 7, 1, 8 }, 9, 5 },
    { "35 castles", 35, {}, 35, 28 },
    { "only the left-out entry free", 10, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 9, std::nullopt },
    { "all done", 3, { 0, 1, 2 }, 3, std::nullopt },
    { "empty list", 0, {}, 0, std::nullopt },
};

// The castle named ahead is the one the question's draw then gives, and naming it uses up
// nothing of the source.
TEST(NextCastle, NamesTheNextDrawAndLeavesTheSource)
{
    for (const TNextCase& c : kNextCases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> done(c.length, false);
        for (const int i : c.done)
            done[static_cast<std::size_t>(i)] = true;
        std::mt19937 source;
        const std::mt19937 before = source;
        EXPECT_EQ(NextCastle(source, done, c.castles), c.expected);
        EXPECT_TRUE(source == before);
        if (c.expected) {
            EXPECT_EQ(DrawCastle(source, done, c.castles), *c.expected);
        }
    }
}

// Only castles not yet done are drawn, from the first count entries, all of them in time.
TEST(DrawCastle, DrawsOnlyWhatIsLeftWithinCount)
{
    const struct
    {
        std::vector<bool> done;
        int count;
        std::vector<int> drawable;
    } cases[] = {
        { { false }, 1, { 0 } },
        { { true, false, true }, 3, { 1 } },
        { { false, true, false, false }, 3, { 0, 2 } },
        { { false, false, false, false, false }, 5, { 0, 1, 2, 3, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::mt19937 source(12345);
        std::vector<bool> seen(c.done.size(), false);
        for (int i = 0; i < 500; ++i) {
            const int k = DrawCastle(source, c.done, c.count);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, c.count);
            ASSERT_FALSE(c.done[std::size_t(k)]);
            seen[std::size_t(k)] = true;
        }
        for (int k : c.drawable)
            EXPECT_TRUE(seen[std::size_t(k)]) << k;
    }
}

} // namespace
