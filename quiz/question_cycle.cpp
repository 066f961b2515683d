// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/quiz_state.h"
#include "app/results_model.h"
#include "castle_draw.h"
#include "cycle_step.h"
#include "platform/messages.h"
#include "platform/photo_path.h"
#include "platform/random.h"
#include "scores.h"

#include <algorithm>
#include <optional>

void TfVantrelle::btStartClick(QObject*)
{
    const TStartState state = StartState(btStart);
    switch (state) {
    case TStartState::Start:
    case TStartState::Question:
        AskQuestion(state == TStartState::Start);
        break;
    case TStartState::Answer:
        JudgeAnswer();
        break;
    case TStartState::Stop:
        StopSlideshow();
        break;
    case TStartState::Other:
        break;
    }
}

void TfVantrelle::AskQuestion(bool bStart)
{
    // Nothing of the question shows until its photo is there: the question is asked in full
    // once the decode ahead of that photo ends, drawing the same castle then.
    if (const std::optional<int> next = NextAsked(bStart); next
        && AwaitPhoto(PhotoPath(AskedCastles()[static_cast<std::size_t>(*next)].Name),
            [this, bStart] { AskQuestion(bStart); }))
        return;
    bool bCastleLeft = true;
    if (bStart) {
        ForgetVerdicts();
        aDone.assign(AskedCastles().size(), false);
    } else {
        // Only a photo that failed to load on the last castle leaves nothing to ask: the quiz
        // is then over, as after a judged last answer.
        bCastleLeft
            = std::find(aDone.begin(), aDone.begin() + iCastles, false) != aDone.begin() + iCastles;
    }
    if (StepCycle(bStart ? TCycleEvent::Start : TCycleEvent::Question, bCastleLeft).Ended) {
        EndQuiz();
        return;
    }

    iCastle = DrawCastle(RandomSource(), aDone, iCastles);
    aDone[static_cast<std::size_t>(iCastle)] = true;

    const TCastle& castle = AskedCastles()[static_cast<std::size_t>(iCastle)];
    const std::string path = PhotoPath(castle.Name);
    std::string failed;
    const QImage ahead = pfNextPhoto.Take(path, PhotoView(), &failed);
    // Whatever else was decoding is of no use now, and a failed load leaves nothing behind.
    pfNextPhoto.Drop();
    ShowPhoto(path, ahead, failed);

    SetHeading(stSlide, tr("Castle %1/%2").arg(iQuestions1 + iQuestions2).arg(iCastles));
    sCorrectAnswer = ProposeAnswers(iAnswers, castle.Name, bNoAnswer, *aCastles);
    edAnswer->clear();
    edAnswer2->clear();
    SetStartState(btStart, TStartState::Answer);
    TellProposals();
    DecodeQuestionAhead();
    DecodeWholeAhead();
}

TCycleStep TfVantrelle::StepCycle(TCycleEvent event, bool bCastleLeft)
{
    const bool bPlayer1Turn = PlayerOneHasTurn(edName1);
    const TCycleStep step = CycleStep({ RoundPlayers(), bPlayer1Turn,
        { iCastles, iQuestions1, iQuestions2, iCorrect1, iCorrect2 }, event, AskedCastles().size(),
        bCastleLeft });

    iCastles = step.Counters.Castles;
    iQuestions1 = step.Counters.Questions1;
    iQuestions2 = step.Counters.Questions2;
    iCorrect1 = step.Counters.Correct1;
    iCorrect2 = step.Counters.Correct2;
    auto show = [](QLineEdit* box, TScoreShown shown, int correct, int questions) {
        if (shown == TScoreShown::Emptied)
            box->clear();
        else if (shown == TScoreShown::Updated)
            SetLineText(box, QString::fromStdString(ScoreText(correct, questions)));
    };
    show(edScore1, step.Score1, iCorrect1, iQuestions1);
    show(edScore2, step.Score2, iCorrect2, iQuestions2);
    // A start gives the turn to player 1 even when it is theirs already.
    if (event == TCycleEvent::Start || step.Player1Turn != bPlayer1Turn)
        GiveTurn(edName1, edName2, step.Player1Turn ? 1 : 2);
    return step;
}

// Until the next question nothing else draws from the random source, so the draw replayed on
// a copy of it names the castle that question will ask. Called with "Start" once the window is
// idle after a round was prepared, with "Answer" once the proposals are shown, and on any of
// them or "Question" when the photo setting changes.
void TfVantrelle::DecodeQuestionAhead()
{
    if (aCastles == nullptr || !bDecodeAhead)
        return;
    const TStartState state = StartState(btStart);
    if (!(state == TStartState::Start && btStart->isEnabled()) && state != TStartState::Answer
        && state != TStartState::Question)
        return; // a slideshow's own decode ahead, or a quiz that has ended
    if (const std::optional<int> next = NextAsked(state == TStartState::Start))
        pfNextPhoto.Start(
            PhotoPath(AskedCastles()[static_cast<std::size_t>(*next)].Name), PhotoView());
    else
        pfNextPhoto.Drop();
}

std::optional<int> TfVantrelle::NextAsked(bool bStart) const
{
    if (aCastles == nullptr)
        return std::nullopt;
    // As the start of a round will set it up: every flag cleared, the count evened for two.
    if (bStart)
        return NextCastle(RandomSource(), TBooleans(AskedCastles().size(), false),
            QuizCastleCount(AskedCastles().size(), RoundPlayers()));
    if (aDone.size() < static_cast<std::size_t>(iCastles))
        return std::nullopt;
    return NextCastle(RandomSource(), aDone, iCastles);
}

void TfVantrelle::JudgeAnswer()
{
    const TCastle& castle = AskedCastles()[static_cast<std::size_t>(iCastle)];
    NameShownPhoto(castle.Name);
    // Whatever the answer, the photo may now tell whose it is.
    NameCastleBehindPhoto(CastleAndCountry(castle));
    const std::string answer = SelectedAnswer(iAnswers);
    const bool bRight = answer == sCorrectAnswer;
    RecordVerdict(answer, bRight);
    if (bRight) {
        SetLineText(edAnswer, tr("This answer is correct!"));
        SetTextColour(edAnswer, kLime);
    } else {
        SetLineText(edAnswer, tr("This answer is false!"));
        SetTextColour(edAnswer, kRed);
        SetLineText(edAnswer2, tr("Correct: %1").arg(AnswerText(sCorrectAnswer)));
    }
    TellVerdict();

    if (StepCycle(bRight ? TCycleEvent::Right : TCycleEvent::Wrong).Ended)
        EndQuiz();
    else
        SetStartState(btStart, TStartState::Question);
}

void TfVantrelle::EndQuiz()
{
    bRoundEnded = true;
    if (bPractice)
        ShowMessage(
            tr("Practice end"), tr("%1 of %n castles right.", nullptr, iCastles).arg(iCorrect1));
    else
        ShowMessage(tr("Quiz end"), tr("All castles have been done. Quiz terminated."));
    SetStartState(btStart, TStartState::Start);
    btStart->setEnabled(false);
}
