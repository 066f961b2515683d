// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/cycle_step.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Checks CycleStep, which takes the state of a quiz and one event and returns new counters, the
// next turn, what to do with both score displays and whether the quiz has ended. One table tests
// single steps from states set by hand. A second test plays whole rounds, feeding the turn and
// counters of each step into the next. The PrintTo overloads make failure messages readable;
// googletest finds them through the namespace of the printed types, so they stand outside the
// unnamed one.
void PrintTo(const TQuizCounters& c, std::ostream* os)
{
    *os << "castles " << c.Castles << ", questions " << c.Questions1 << "/" << c.Questions2
        << ", right " << c.Correct1 << "/" << c.Correct2;
}

// The last branch takes every value that is neither Kept nor Emptied, so a further enumerator
// needs its own branch to be told apart.
void PrintTo(TScoreShown shown, std::ostream* os)
{
    *os << (shown == TScoreShown::Kept      ? "kept"
            : shown == TScoreShown::Emptied ? "emptied"
                                            : "updated");
}

namespace {

using E = TCycleEvent;
using S = TScoreShown;

struct TStepCase
{
    const char* what;
    // Rows may leave off the trailing members. The list length matters at a start, and only the
    // row with no castle left sets the final flag.
    TCycleInput in;
    // A start discards the old counts and already counts question 1. With two players it also
    // drops one castle from an odd list: 35 becomes 34, and 1 becomes 0, which ends the quiz with
    // no question counted.
    TQuizCounters counters;
    // A question leaves the turn alone; a verdict passes it on when there are two players, even
    // the last verdict.
    bool player1Next;
    TScoreShown score1;
    // Stays Kept in every one-player row. With two players it is also Kept at player 1's first
    // verdict, while player 2 has no question yet.
    TScoreShown score2;
    // A verdict ends the quiz once both question counts add up to the castles: 17 + 17 of 34 ends
    // it, 17 + 16 goes on.
    bool ended;
};

// Counters are { castles, questions 1, questions 2, right 1, right 2 }; the input's players,
// turn, counters, event, list length and whether a castle is left.
const TStepCase kStepCases[] = {
    { "one player: a start counts the first question, whatever went before",
        { 1, false, { 7, 3, 2, 1, 1 }, E::Start, 35 }, { 35, 1, 0, 0, 0 }, true, S::Emptied,
        S::Kept, false },
    { "two players: a start evens an odd list and empties both scores",
        { 2, false, { 4, 2, 2, 1, 0 }, E::Start, 35 }, { 34, 1, 0, 0, 0 }, true, S::Emptied,
        S::Emptied, false },
    { "two players: an even list is asked whole", { 2, true, {}, E::Start, 104 },
        { 104, 1, 0, 0, 0 }, true, S::Emptied, S::Emptied, false },
    { "practice round: one player, its odd list of missed castles asked whole",
        { 1, true, {}, E::Start, 3 }, { 3, 1, 0, 0, 0 }, true, S::Emptied, S::Kept, false },
    { "two players, one castle: evened to none, the quiz ends at the start",
        { 2, false, { 4, 2, 2, 1, 0 }, E::Start, 1 }, { 0, 0, 0, 0, 0 }, true, S::Emptied,
        S::Emptied, true },
    { "one player: a question counts for player 1", { 1, true, { 35, 4, 0, 2, 0 }, E::Question },
        { 35, 5, 0, 2, 0 }, true, S::Kept, S::Kept, false },
    { "one player: a question counts for player 1 whatever the turn",
        { 1, false, { 35, 4, 0, 2, 0 }, E::Question }, { 35, 5, 0, 2, 0 }, false, S::Kept, S::Kept,
        false },
    { "two players: a question on player 2's turn counts for player 2",
        { 2, false, { 34, 1, 0, 1, 0 }, E::Question }, { 34, 1, 1, 1, 0 }, false, S::Kept, S::Kept,
        false },
    { "no castle left to ask: the quiz ends and nothing is counted",
        { 1, true, { 3, 3, 0, 1, 0 }, E::Question, 3, false }, { 3, 3, 0, 1, 0 }, true, S::Kept,
        S::Kept, true },
    { "two players: player 1's first verdict shows score 1 only, player 2 plays next",
        { 2, true, { 34, 1, 0, 0, 0 }, E::Right }, { 34, 1, 0, 1, 0 }, false, S::Updated, S::Kept,
        false },
    { "two players: player 2's right verdict counts for player 2, both scores shown",
        { 2, false, { 34, 1, 1, 1, 0 }, E::Right }, { 34, 1, 1, 1, 1 }, true, S::Updated,
        S::Updated, false },
    { "two players: a wrong verdict counts nothing and passes the turn",
        { 2, false, { 34, 2, 2, 1, 0 }, E::Wrong }, { 34, 2, 2, 1, 0 }, true, S::Updated,
        S::Updated, false },
    { "one player: the turn stays, score 2 is left alone",
        { 1, true, { 35, 4, 0, 2, 0 }, E::Right }, { 35, 4, 0, 3, 0 }, true, S::Updated, S::Kept,
        false },
    { "one player: the last verdict ends the quiz", { 1, true, { 35, 35, 0, 20, 0 }, E::Wrong },
        { 35, 35, 0, 20, 0 }, true, S::Updated, S::Kept, true },
    { "two players: the verdict before the last goes on",
        { 2, true, { 34, 17, 16, 9, 8 }, E::Right }, { 34, 17, 16, 10, 8 }, false, S::Updated,
        S::Updated, false },
    { "two players: the last verdict ends the quiz", { 2, false, { 34, 17, 17, 9, 8 }, E::Right },
        { 34, 17, 17, 9, 9 }, true, S::Updated, S::Updated, true },
};

TEST(CycleStep, CountsTurnsScoresAndTheEnd)
{
    for (const TStepCase& c : kStepCases) {
        SCOPED_TRACE(c.what);
        // Each row carries its complete state, so rows don't depend on each other or on their
        // order.
        const TCycleStep step = CycleStep(c.in);
        EXPECT_EQ(step.Counters, c.counters);
        EXPECT_EQ(step.Player1Turn, c.player1Next);
        EXPECT_EQ(step.Score1, c.score1);
        EXPECT_EQ(step.Score2, c.score2);
        EXPECT_EQ(step.Ended, c.ended);
    }
}

struct TRoundCase
{
    const char* what;
    int players;
    // The length before evening, so two players with 5 castles need only four verdicts.
    std::size_t length;
    std::string verdicts; // R right, W wrong, one per question of the round
    std::string asked; // the player each question counted for
    TQuizCounters last; // after the last verdict
};

// A whole round from its start, each state fed back in as the window does: the quiz goes on
// until the last verdict and ends there.
TEST(CycleStep, WholeRounds)
{
    // In the second case "RRWR" gives player 1 right then wrong and player 2 right twice, hence 2
    // questions each with 1 and 2 right.
    const TRoundCase cases[] = {
        { "one player", 1, 3, "RWR", "111", { 3, 3, 0, 2, 0 } },
        { "two players alternate, odd list evened", 2, 5, "RRWR", "1212", { 4, 2, 2, 1, 2 } },
        { "two players, even list", 2, 2, "WR", "12", { 2, 1, 1, 0, 1 } },
    };
    for (const TRoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The length stays in place for the whole round, while feed replaces the event, the turn
        // and the counters.
        TCycleInput in { c.players, true, {}, E::Start, c.length };
        // Captures the input by reference so that each step starts from the state the last one
        // left.
        auto feed = [&in](TCycleEvent event) {
            in.Event = event;
            const TCycleStep step = CycleStep(in);
            in.Player1Turn = step.Player1Turn;
            in.Counters = step.Counters;
            return step.Ended;
        };
        std::string asked;
        for (std::size_t i = 0; i < c.verdicts.size(); ++i) {
            SCOPED_TRACE("question " + std::to_string(i + 1));
            // A copy, because feed overwrites the counters and the comparison below needs the old
            // ones.
            const TQuizCounters before = in.Counters;
            // The start itself asks question 1, so Question events begin with the second pass. An
            // early end would make the rest meaningless, so the assertion leaves the whole test,
            // later cases included.
            ASSERT_FALSE(feed(i == 0 ? E::Start : E::Question));
            // A question raises one player's count, so if the first is unchanged it went to player
            // 2.
            asked += in.Counters.Questions1 != before.Questions1 ? '1' : '2';
            // Checks both ways: for "RWR" the first two verdicts must not end the quiz and the
            // third must.
            EXPECT_EQ(feed(c.verdicts[i] == 'R' ? E::Right : E::Wrong), i + 1 == c.verdicts.size());
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(in.Counters, c.last);
    }
}

} // namespace
