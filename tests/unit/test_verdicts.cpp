#include "quiz/verdicts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TVerdict V(const char* code, const char* name, bool right)
{
    return { { code, name }, "Player 1", right ? name : "", right };
}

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
