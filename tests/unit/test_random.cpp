// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using TDraw = std::function<int(std::mt19937&, int)>;

// Checks two ways of drawing an int from 0 to n - 1 out of a std::mt19937, RandomProduct and
// Random63, through one function type so that the first three tests run the same code on both.
// They cover the range, the spread over the values and the number of outputs a draw takes from the
// source. The last test pins exact values, so a change in the arithmetic shows even when range and
// spread stay right.
struct TDrawKind
{
    const char* name;
    TDraw draw;
    // Part of the contract: with a seeded source, later draws shift if one takes more or fewer
    // outputs.
    int outputsPerDraw;
};

const TDrawKind kKinds[] = {
    { "RandomProduct", RandomProduct, 1 },
    { "Random63", Random63, 2 },
};

TEST(RandomDraws, StayInRange)
{
    for (const TDrawKind& kind : kKinds)
        for (const int n : { 1, 2, 6, 35, 104, 1 << 30, INT_MAX }) {
            SCOPED_TRACE(std::string(kind.name) + " n=" + std::to_string(n));
            std::mt19937 source(static_cast<unsigned>(n));
            for (int i = 0; i < 5000; ++i) {
                const int k = kind.draw(source, n);
                ASSERT_GE(k, 0);
                ASSERT_LT(k, n);
            }
        }
}

TEST(RandomDraws, EveryValueAppearsAboutEquallyOften)
{
    for (const TDrawKind& kind : kKinds)
        for (const int n : { 2, 5, 6, 20, 35, 104 }) {
            SCOPED_TRACE(std::string(kind.name) + " n=" + std::to_string(n));
            std::mt19937 source(7u);
            std::vector<int> counts(static_cast<std::size_t>(n));
            const int draws = 2000 * n;
            for (int i = 0; i < draws; ++i)
                ++counts[static_cast<std::size_t>(kind.draw(source, n))];
            // 2000 expected per value, a standard deviation below 45.
            for (int value = 0; value < n; ++value) {
                // 250 away from the expected 2000 is more than five standard deviations, and the
                // fixed seed gives the same counts on every run.
                EXPECT_GT(counts[static_cast<std::size_t>(value)], 1750) << "value " << value;
                EXPECT_LT(counts[static_cast<std::size_t>(value)], 2250) << "value " << value;
            }
        }
}

TEST(RandomDraws, OutputsUsedPerDraw)
{
    for (const TDrawKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::mt19937 source(99u);
        std::mt19937 reference = source;
        for (int i = 0; i < 100; ++i)
            kind.draw(source, 35);
        // 100 draws use 100 outputs for RandomProduct and 200 for Random63; two engines compare
        // equal only when their states match.
        reference.discard(static_cast<unsigned long long>(100 * kind.outputsPerDraw));
        EXPECT_EQ(source, reference);
    }
}

// Known answers for a source with the standard's default seed (5489), whose first outputs are
// 3499211612, 581869302, 3890346734, ...: each draw from a fresh source.
struct TKnownDraws
{
    const char* kind;
    TDraw draw;
    int n;
    std::vector<int> values;
};

TEST(RandomDraws, KnownAnswersForTheDefaultSeed)
{
    // RandomProduct's 84 is 3499211612 * 104 / 2^32 = 84.73, rounded down. Random63's 646 fits
    // joining the first two outputs as high and low halves, clearing the top bit and taking the
    // remainder by 1000.
    const TKnownDraws cases[] = {
        { "RandomProduct", RandomProduct, 104,
            { 84, 14, 94, 86, 13, 100, 94, 22, 65, 32, 10, 56 } },
        { "RandomProduct", RandomProduct, 6, { 4, 0, 5, 5, 0, 5, 5, 1, 3, 1, 0, 3 } },
        { "RandomProduct", RandomProduct, INT_MAX,
            { 1749605805, 290934650, 1945173366, 1793167291, 272702101, 2080627694 } },
        { "Random63", Random63, 104, { 6, 81, 31, 33, 19, 37 } },
        { "Random63", Random63, 35, { 31, 11, 0, 26, 3, 20 } },
        { "Random63", Random63, 1000, { 646, 41, 775, 161, 803, 725 } },
    };
    for (const TKnownDraws& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " n=" + std::to_string(c.n));
        std::mt19937 source;
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            drawn.push_back(c.draw(source, c.n));
        EXPECT_EQ(drawn, c.values);
    }
}

} // namespace
