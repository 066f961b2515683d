#include "answers.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "castle_draw.h"
#include "platform/messages.h"
#include "platform/photo_path.h"
#include "platform/random.h"
#include "scores.h"

#include <algorithm>
#include <optional>

void TfVantrelle::btStartClick(QObject*)
{
    const QString caption = btStart->text();
    if (caption == QLatin1String("Start") || caption == QLatin1String("Question"))
        AskQuestion(caption == QLatin1String("Start"));
    else if (caption == QLatin1String("Answer"))
        JudgeAnswer();
    else if (caption == QLatin1String("Stop"))
        StopSlideshow();
}

void TfVantrelle::AskQuestion(bool bStart)
{
    if (bStart) {
        ForgetVerdicts();
        aDone.assign(AskedCastles().size(), false);
        iCastles = QuizCastleCount(AskedCastles().size(), RoundPlayers());
        iQuestions1 = iQuestions2 = iCorrect1 = iCorrect2 = 0;
        edScore1->clear();
        if (RoundPlayers() == 2)
            edScore2->clear();
        SetBackground(edName1, kAqua);
        SetDefaultBackground(edName2);
    }

    // Only a photo that failed to load on the last castle leaves nothing to ask: the quiz is
    // then over, as after a judged last answer.
    if (std::find(aDone.begin(), aDone.begin() + iCastles, false) == aDone.begin() + iCastles) {
        EndQuiz();
        return;
    }

    if (RoundPlayers() == 1 || HasBackground(edName1, kAqua))
        ++iQuestions1;
    else
        ++iQuestions2;

    iCastle = DrawCastle(RandomSource(), aDone, iCastles);
    aDone[static_cast<std::size_t>(iCastle)] = true;

    const TCastle& castle = AskedCastles()[static_cast<std::size_t>(iCastle)];
    const std::string path = PhotoPath(castle.Name);
    std::string failed;
    const QImage ahead = pfNextPhoto.Take(path, PhotoArea(), &failed);
    // Whatever else was decoding is of no use now, and a failed load leaves nothing behind.
    pfNextPhoto.Drop();
    ShowPhoto(path, ahead, failed);

    SetHeading(
        stSlide, QStringLiteral("Castle %1/%2").arg(iQuestions1 + iQuestions2).arg(iCastles));
    sCorrectAnswer = ProposeAnswers(iAnswers, castle.Name, bNoAnswer, *aCastles);
    edAnswer->clear();
    edAnswer2->clear();
    btStart->setText(QStringLiteral("Answer"));
    TellProposals();
    DecodeQuestionAhead();
}

// Until the next question nothing else draws from the random source, so the draw replayed on
// a copy of it names the castle that question will ask. Called with "Start" once the window is
// idle after a round was prepared, and with "Answer" once the proposals are shown.
void TfVantrelle::DecodeQuestionAhead()
{
    if (aCastles == nullptr || !bDecodeAhead)
        return;
    const QString caption = btStart->text();
    std::optional<int> next;
    if (caption == QLatin1String("Start") && btStart->isEnabled()) {
        // As the start of a round will set it up: every flag cleared, the count evened for two.
        next = NextCastle(RandomSource(), TBooleans(AskedCastles().size(), false),
            QuizCastleCount(AskedCastles().size(), RoundPlayers()));
    } else if (caption == QLatin1String("Answer")) {
        next = NextCastle(RandomSource(), aDone, iCastles);
    } else {
        return; // a slideshow's own decode ahead, or a quiz that has ended
    }
    if (next)
        pfNextPhoto.Start(
            PhotoPath(AskedCastles()[static_cast<std::size_t>(*next)].Name), PhotoArea());
    else
        pfNextPhoto.Drop();
}

void TfVantrelle::JudgeAnswer()
{
    NameShownPhoto(AskedCastles()[static_cast<std::size_t>(iCastle)].Name);
    const std::string answer = SelectedAnswer(iAnswers);
    RecordVerdict(answer, answer == sCorrectAnswer);
    if (answer == sCorrectAnswer) {
        if (HasBackground(edName1, kAqua))
            ++iCorrect1;
        else
            ++iCorrect2;
        SetLineText(edAnswer, QStringLiteral("This answer is correct!"));
        SetTextColour(edAnswer, kLime);
    } else {
        SetLineText(edAnswer, QStringLiteral("This answer is false!"));
        SetTextColour(edAnswer, kRed);
        SetLineText(edAnswer2, QStringLiteral("Correct: ") + DisplayText(sCorrectAnswer));
    }
    TellVerdict();

    SetLineText(edScore1, QString::fromStdString(ScoreText(iCorrect1, iQuestions1)));
    if (RoundPlayers() == 2) {
        if (iQuestions2 != 0)
            SetLineText(edScore2, QString::fromStdString(ScoreText(iCorrect2, iQuestions2)));
        if (HasBackground(edName1, kAqua)) {
            SetDefaultBackground(edName1);
            SetBackground(edName2, kAqua);
        } else {
            SetBackground(edName1, kAqua);
            SetDefaultBackground(edName2);
        }
    }

    if (iQuestions1 + iQuestions2 < iCastles)
        btStart->setText(QStringLiteral("Question"));
    else
        EndQuiz();
}

void TfVantrelle::EndQuiz()
{
    bRoundEnded = true;
    if (bPractice)
        ShowMessage(QStringLiteral("Practice end"),
            QStringLiteral("%1 of %2 castles right.").arg(iCorrect1).arg(iCastles));
    else
        ShowMessage(QStringLiteral("Quiz end"),
            QStringLiteral("All castles have been done. Quiz terminated."));
    btStart->setText(QStringLiteral("Start"));
    btStart->setEnabled(false);
}
