// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

// The counters of a quiz round, as the window keeps them.
struct TQuizCounters
{
    std::int32_t Castles = 0; // questions the round asks
    std::int32_t Questions1 = 0;
    std::int32_t Questions2 = 0;
    std::int32_t Correct1 = 0;
    std::int32_t Correct2 = 0;

    bool operator==(const TQuizCounters&) const = default;
};

enum class TCycleEvent {
    Start, // the round's first question: the counters start again, then it is counted
    Question, // a further question
    Right, // the verdicts
    Wrong,
};

struct TCycleInput
{
    int Players = 1; // of the round; a practice round has one
    bool Player1Turn = true;
    TQuizCounters Counters; // a start sets them anew
    TCycleEvent Event = TCycleEvent::Start;
    std::size_t ListLength = 0; // of the list a start asks from
    // For a further question: a castle of the round is still to be asked. Only a photo that
    // failed to load on the last one leaves none.
    bool CastleLeft = true;
};

// What becomes of a player's score box: left as it is, emptied, or showing the score of the
// counters after the event.
enum class TScoreShown { Kept, Emptied, Updated };

struct TCycleStep
{
    TQuizCounters Counters;
    bool Player1Turn = true; // who plays next
    TScoreShown Score1 = TScoreShown::Kept;
    TScoreShown Score2 = TScoreShown::Kept;
    // Nothing more is asked: after the last verdict, or a question with no castle to ask,
    // which then counts nothing.
    bool Ended = false;
};

// The counting and turn rules of one event of the question cycle. A question counts for
// player 1 when alone or on their turn; a right verdict for the player whose turn it is. Two
// players ask an even number of castles and pass the turn after every verdict; player 2's
// score is shown once they have been asked.
TCycleStep CycleStep(const TCycleInput& in);
