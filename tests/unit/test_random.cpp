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

struct TDrawKind
{
    const char* name;
    TDraw draw;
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
        reference.discard(static_cast<unsigned long long>(100 * kind.outputsPerDraw));
        EXPECT_EQ(source, reference);
    }
}

TEST(RandomProduct, HighBitsOfOutputTimesN)
{
    std::mt19937 source(12345u);
    std::mt19937 reference = source;
    for (const int n : { 1, 6, 35, 49, 50, 104, INT_MAX }) {
        for (int i = 0; i < 200; ++i) {
            const std::uint64_t x = reference();
            ASSERT_EQ(RandomProduct(source, n), static_cast<int>((x * std::uint64_t(n)) >> 32));
        }
    }
}

TEST(RandomSource, ReseedingRepeatsTheSequence)
{
    RandomSource().seed(2024u);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random63(RandomSource(), 1000));
    RandomSource().seed(2024u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random63(RandomSource(), 1000), first[static_cast<std::size_t>(i)]);
}

} // namespace
