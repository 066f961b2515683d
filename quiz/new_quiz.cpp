// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "app/main_window.h"
#include "app/quiz_state.h"
#include "platform/translation.h"

void TfVantrelle::mFileNewClick(QObject*)
{
    tiRQ.SetEnabled(false);
    pfNextPhoto.Drop();

    sRegion = sRegionOption;
    iAnswers = iAnswersOption;
    bNoAnswer = bNoAnswerOption;

    SetHeading(stQuiz, tr("QUIZ: Castles in %1.").arg(RegionShown(sRegion)));
    aCastles = &RegionList(sRegion, aCastlesSCO, aCastlesENG, aCastlesNWEUR1, aCastlesNWEUR2);

    PrepareRound();
    // A practice round may have turned the second player's boxes off.
    edName2->setEnabled(iPlayers == 2);
    edScore2->setEnabled(iPlayers == 2);
    bPractice = false;
    ForgetVerdicts();
}

// The answer controls, boxes, photo and buttons as a round finds them before its first question.
void TfVantrelle::PrepareRound()
{
    if (iAnswers == 5) {
        // The sixth button follows the option's own visibility when the proposal is off.
        const int last = bNoAnswer ? 5 : 4;
        for (int i = 0; i <= last; ++i) {
            QRadioButton* button = rbAnswers[static_cast<std::size_t>(i)];
            button->show();
            Uncheck(button);
            // Stands until the first question; no castle's name is read from it.
            SetAnswerCaption(button, QLatin1Char(' ') + tr("Answer %1").arg(i + 1),
                "Answer " + std::to_string(i + 1));
        }
        cobAnswers->hide();
    } else {
        for (QRadioButton* button : rbAnswers)
            button->hide();
        cobAnswers->show();
        cobAnswers->clear();
    }

    edScore1->clear();
    edScore2->clear(); // a practice round keeps the quiz's scores in its Results only
    edAnswer->clear();
    edAnswer2->clear();
    SetHeading(stSlide, tr("Quiz"));
    edSlide->clear();
    ClearPhoto();

    SetStartState(btStart, TStartState::Start);
    btStart->setEnabled(true);
    btStart->setAccessibleDescription(QString()); // the last round's question or verdict is over
    SetPauseState(btPause, TPauseState::Pause);
    btPause->hide();

    // The round's first photo is decoded once the window has nothing else to do; by then a
    // slideshow that began with New quiz has taken the decoder over.
    tiAhead.start();
}
