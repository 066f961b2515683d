// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cycle_step.h"

#include "castle_draw.h"

// Copies the counters and the turn out of the input, changes the copy by the event and returns it,
// so the caller has to write the result back. A start first sets the counters and then falls into
// the question branch, which counts its first question.
TCycleStep CycleStep(const TCycleInput& in)
{
    TCycleStep out { in.Counters, in.Player1Turn };
    TQuizCounters& counters = out.Counters;
    bool castleLeft = in.CastleLeft;

    switch (in.Event) {
    case TCycleEvent::Start:
        counters = { QuizCastleCount(in.ListLength, in.Players), 0, 0, 0, 0 };
        out.Player1Turn = true; // player 1 begins, also alone
        out.Score1 = TScoreShown::Emptied;
        if (in.Players == 2)
            out.Score2 = TScoreShown::Emptied;
        // Every castle is still to be asked, if the round has any.
        castleLeft = counters.Castles > 0;
        [[fallthrough]];
    case TCycleEvent::Question:
        if (!castleLeft)
            out.Ended = true;
        else if (in.Players == 1 || out.Player1Turn)
            ++counters.Questions1;
        else
            ++counters.Questions2;
        break;

    case TCycleEvent::Right:
    case TCycleEvent::Wrong:
        if (in.Event == TCycleEvent::Right)
            ++(out.Player1Turn ? counters.Correct1 : counters.Correct2);
        out.Score1 = TScoreShown::Updated;
        if (in.Players == 2) {
            // Until player 2 is asked, the score would be taken over zero questions, a division of
            // 0 by 0.
            if (counters.Questions2 != 0)
                out.Score2 = TScoreShown::Updated;
            // Passed on only now, because the count above goes to the player who answered.
            out.Player1Turn = !out.Player1Turn;
        }
        out.Ended = counters.Questions1 + counters.Questions2 >= counters.Castles;
        break;
    }
    return out;
}
