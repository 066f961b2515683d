// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/proposals.h"
#include "quiz/scores.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks DrawProposals, which draws n names for a question from a castle list, on three kinds of
// lists. Large lists are drawn from thousands of times to check invariants and frequencies. A list
// with just enough distinct names gives the same result for every seed, which pins the order, and
// short lists show that unused slots stay empty. List builds the input: entries past the given
// names stay blank, and a blank name can be proposed like the others. Seeds are fixed, so a
// failing draw can be repeated.
TCastles List(const std::vector<std::string>& names, std::size_t length = 0)
{
    TCastles list(std::max(length, names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        list[i] = { "SCO", names[i] };
    return list;
}

TCastles Numbered(const std::string& stem, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(stem + std::to_string(i));
    return List(names);
}

// Prefixes, capitals before small letters, two-byte UTF-8, a lone invalid byte and blank
// entries, 104 entries as the longest region list has.
TCastles MixedList()
{
    // The accented names are split in two literals because a hex escape takes every hex digit
    // after it, and c is one. These 18 names and Castle 1 to Castle 76 make 94; List then adds ten
    // blanks.
    std::vector<std::string> names = { "Ab", "Abc", "Ab c", "ab", "AB",
        "\xc3\x89"
        "cosse",
        "\xc3\x89"
        "c",
        "\xff", "\xff\xfe", "Zz", "z", "Castle -- Keep", "A", "Tower", "\xf0\x9f\x8f\xb0",
        "\xef\xbc\xa1", "\xfe", "\xef\xbf\xbd" };
    for (int i = 1; names.size() < 94; ++i)
        names.push_back("Castle " + std::to_string(i));
    return List(names, 104);
}

// An empty slot equals no string, not even the blank name, so a count for "" takes in only real
// blank proposals.
int Occurrences(const TProposals& p, const std::string& name)
{
    return static_cast<int>(std::count(p.Names.begin(), p.Names.end(), name));
}

struct TDrawCase
{
    const char* title;
    std::function<TCastles()> list;
    std::string correct;
    int n;
    bool noAnswer;
};

// GoogleTest finds this by argument-dependent lookup and shows the title instead of the object's
// bytes.
void PrintTo(const TDrawCase& c, std::ostream* os)
{
    *os << c.title;
}

class DrawProposalsTest : public ::testing::TestWithParam<TDrawCase>
{
};

TEST_P(DrawProposalsTest, ManySeededQuestions)
{
    const TDrawCase& c = GetParam();
    const TCastles list = c.list();
    // A set, so duplicates in the list count once; a blank entry adds the empty name unless that
    // is the right answer.
    std::set<std::string> others;
    for (const TCastle& castle : list)
        if (castle.Name != c.correct)
            others.insert(castle.Name);

    constexpr int kDraws = 6000;
    // One source runs through all the draws; a new one per draw with this seed would repeat the
    // same question 6000 times.
    std::mt19937 source(20240611u);
    std::set<std::string> proposedSomewhen;
    int hidden = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const TProposals p = DrawProposals(c.n, c.correct, c.noAnswer, list, source);
        ASSERT_EQ(p.Names.size(), static_cast<std::size_t>(c.n));
        std::vector<std::string> names;
        for (const auto& name : p.Names) {
            ASSERT_TRUE(name.has_value()) << "draw " << draw;
            names.push_back(*name);
        }
        ASSERT_TRUE(std::is_sorted(names.begin(), names.end())) << "draw " << draw;
        // adjacent_find sees only equal neighbours, which is enough to find every duplicate
        // because the names were just shown to be sorted.
        ASSERT_EQ(std::adjacent_find(names.begin(), names.end()), names.end())
            << "a name twice in draw " << draw;
        // The right name is absent when the draw reports kNoCorrectAnswer and present exactly once
        // otherwise, even if the list holds it several times.
        if (p.CorrectText == kNoCorrectAnswer) {
            ++hidden;
            ASSERT_EQ(Occurrences(p, c.correct), 0) << "draw " << draw;
        } else {
            ASSERT_EQ(p.CorrectText, c.correct);
            ASSERT_EQ(Occurrences(p, c.correct), 1) << "draw " << draw;
        }
        for (const std::string& name : names) {
            if (name != c.correct) {
                ASSERT_TRUE(others.count(name)) << "not in the list: " << name;
                proposedSomewhen.insert(name);
            }
        }
    }

    // Both limits lie 150 from the mean, about five standard deviations.
    if (c.noAnswer) {
        // One in six of 6000 is 1000 with a standard deviation of about 29.
        EXPECT_GE(hidden, 850);
        EXPECT_LE(hidden, 1150);
    } else
        EXPECT_EQ(hidden, 0);
    // The wrong names are drawn from the whole list, blank entries included.
    EXPECT_EQ(proposedSomewhen, others);
}

// The titles become part of the test names, where GoogleTest allows only letters, digits and
// underscores, so they hold no spaces.
INSTANTIATE_TEST_SUITE_P(Lists, DrawProposalsTest,
    ::testing::Values(TDrawCase { "Scotland5", [] { return Numbered("SCO Castle ", 35); },
                          "SCO Castle 7", 5, true },
        TDrawCase { "Scotland5NoAnswerOff", [] { return Numbered("SCO Castle ", 35); },
            "SCO Castle 35", 5, false },
        TDrawCase { "Mixed10", MixedList, "Ab", 10, true },
        TDrawCase { "Mixed20NoAnswerOff", MixedList, "\xff", 20, false },
        TDrawCase { "Mixed20BlankAsked", MixedList, "", 20, true },
        TDrawCase { "ExactlyFiveOthers",
            [] {
                return List({ "E", "D", "Right", "C", "B", "A", "A", "Right", "E" }, 35);
            },
            "Right", 5, true },
        TDrawCase { "ExactlyTwentyOthersNoAnswerOff",
            [] {
                // N1 to N19 fill indexes 0 to 18 and the resize adds blanks, one of which becomes
                // Right at index 30. The other names are then N1 to N19 and the blank, 20 in all,
                // of which 19 go beside Right.
                TCastles list = Numbered("N", 19);
                list.resize(49);
                list[30].Name = "Right";
                return list;
            },
            "Right", 20, false }),
    [](const auto& info) { return std::string(info.param.title); });

TEST(DrawProposalsOrder, ByUnsignedBytesPrefixesFirst)
{
    // Nineteen distinct names besides "M" for twenty proposals: every one of them is proposed.
    // UTF-16 order would differ for the character beyond U+FFFF, and would take the invalid
    // bytes for U+FFFD.
    const TCastles list = List({ "\xff", "a", "Zz", "\xef\xbc\xa1", "B", "Ab", "AB", "A", "",
                                   "\xc3\x89"
                                   "cosse",
                                   "Ab", "M", "\xf0\x9f\x8f\xb0", "Abc", "\xff\xfe", "\xfe", "Ab c",
                                   "z", "\x7f", "A\x01", "\xef\xbf\xbd" },
        35);
    // The first entry is a blank name, not an empty slot. A space (0x20) puts "Ab c" before "Abc",
    // and 0x7f comes before 0xc3 only if bytes compare as unsigned.
    const std::vector<std::optional<std::string>> expected
        = { "", "A", "A\x01", "AB", "Ab", "Ab c", "Abc", "B", "M", "Zz", "a", "z", "\x7f",
              "\xc3\x89"
              "cosse",
              "\xef\xbc\xa1", "\xef\xbf\xbd", "\xf0\x9f\x8f\xb0", "\xfe", "\xff", "\xff\xfe" };
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 source(seed);
        const TProposals p = DrawProposals(20, "M", false, list, source);
        EXPECT_EQ(p.Names, expected);
        EXPECT_EQ(p.CorrectText, "M");
    }
}

struct TShortCase
{
    const char* title;
    TCastles list;
    std::string correct;
    int n;
    std::vector<std::string> others; // the distinct names besides the right one, sorted
};

// Lists with fewer than n distinct names besides the right one: the draw still finishes,
// proposes each of them once and leaves the remaining slots empty.
TEST(DrawProposalsShortList, EachDistinctNameOnce)
{
    const TCastles england = List({ "Bamburgh", "Alnwick", "Corfe" }, 49);
    const std::vector<TShortCase> cases = {
        { "England, three entries, one asked", england, "Alnwick", 10,
            { "", "Bamburgh", "Corfe" } },
        { "England, three entries, a blank asked", england, "", 10,
            { "Alnwick", "Bamburgh", "Corfe" } },
        { "England, three entries, 20 proposals", england, "Corfe", 20,
            { "", "Alnwick", "Bamburgh" } },
        { "every name equal, 5", List(std::vector<std::string>(35, "Same")), "Same", 5, {} },
        { "every name equal, 20", List(std::vector<std::string>(104, "Same")), "Same", 20, {} },
        { "one name among blanks", List({ "Only" }, 35), "Only", 5, { "" } },
        { "nine others for ten", Numbered("N", 10), "N10", 10,
            { "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9" } },
    };
    for (const TShortCase& c : cases) {
        for (const bool noAnswer : { false, true }) {
            bool sawHidden = false;
            bool sawPlaced = false;
            for (unsigned seed = 1; seed <= 300; ++seed) {
                SCOPED_TRACE(std::string(c.title) + (noAnswer ? ", no answer on" : "") + ", seed "
                    + std::to_string(seed));
                std::mt19937 source(seed);
                const TProposals p = DrawProposals(c.n, c.correct, noAnswer, c.list, source);
                std::vector<std::string> expected = c.others;
                if (p.CorrectText == kNoCorrectAnswer) {
                    ASSERT_TRUE(noAnswer);
                    sawHidden = true;
                } else {
                    ASSERT_EQ(p.CorrectText, c.correct);
                    // The other names are sorted already, but the right one may belong in the
                    // middle: N10 goes between N1 and N2.
                    expected.push_back(c.correct);
                    std::sort(expected.begin(), expected.end());
                    sawPlaced = true;
                }
                ASSERT_EQ(p.Names.size(), static_cast<std::size_t>(c.n));
                // The resize fills up with empty optionals, so unused slots must come last: for
                // Alnwick with n = 10, four names and six empty slots, or three and seven when the
                // answer is hidden.
                std::vector<std::optional<std::string>> want(expected.begin(), expected.end());
                want.resize(static_cast<std::size_t>(c.n));
                ASSERT_EQ(p.Names, want);
            }
            // Over the 300 seeds the right name must be placed at least once, and hidden at least
            // once just when noAnswer is on.
            EXPECT_TRUE(sawPlaced) << c.title;
            EXPECT_EQ(sawHidden, noAnswer) << c.title;
        }
    }
}

} // namespace
