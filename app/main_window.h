// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/castle_list.h"
#include "platform/photo_prefetch.h"
#include "platform/timer.h"
#include "quiz/cycle_step.h"
#include "quiz/verdicts.h"
#include "ui_main_window.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using TBooleans = std::vector<bool>;

class QRadioButton;

// What a test or a benchmark sets when it builds the window; the program runs on the defaults.
struct TWindowHooks
{
    // Off, every question loads its photo at the click and nothing is named ahead.
    bool DecodeAhead = true;
    TPrefetchEvents PrefetchEvents;
    TDecodeHold WholePhotoDecoding = {};
};

// The one window of the program. It holds every piece of state of a run; each handler is
// defined in the folder of its subject (quiz/, slideshow/, app/).
class TfVantrelle : public QMainWindow, private Ui::fVantrelle
{
    Q_OBJECT

public:
    // fitPhotos: Options > Fit photos to the area is checked from the start.
    explicit TfVantrelle(TWindowHooks hooks = {}, bool fitPhotos = false);
    ~TfVantrelle() override;

protected:
    // While a photo is awaited: swallows the input that would change the window (see AwaitPhoto).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Stops the decode ahead, so that the program ends at once whatever it is decoding.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(QObject* Sender);
    void mFileExitClick(QObject* Sender);
    // app/open_castles.cpp: another folder's castles in place of these
    void mFileOpenClick(QObject* Sender);

    // quiz/
    void mFileNewClick(QObject* Sender);
    void btStartClick(QObject* Sender);
    void AskQuestion(bool bStart);
    void JudgeAnswer();
    // Counts one event of the question cycle into the counters, score boxes and turn.
    TCycleStep StepCycle(TCycleEvent event, bool bCastleLeft = true);
    void EndQuiz();
    void DecodeQuestionAhead();
    // The castle that the question asked next will draw: from a fresh round when bStart, else
    // from the castles not yet asked; nothing when none is left.
    std::optional<int> NextAsked(bool bStart) const;
    void PrepareRound();

    // quiz/practice.cpp: the judged questions and the practice of the missed castles
    void mFileResultsClick(QObject* Sender);
    void RecordVerdict(const std::string& answer, bool bRight);
    void ForgetVerdicts();
    void StartPractice();
    const TCastles& AskedCastles() const;
    int RoundPlayers() const;

    // app/options.cpp
    void mSettingsPlayers1Click(QObject* Sender);
    void mSettingsPlayers2Click(QObject* Sender);
    void mSettingsRegionSCOClick(QObject* Sender);
    void mSettingsRegionENGClick(QObject* Sender);
    void mSettingsRegionNWEUR1Click(QObject* Sender);
    void mSettingsRegionNWEUR2Click(QObject* Sender);
    void mSettingsAnswers5Click(QObject* Sender);
    void mSettingsAnswers10Click(QObject* Sender);
    void mSettingsAnswers20Click(QObject* Sender);
    void mOptionsNoAnswerClick(QObject* Sender);
    void mOptionsFitClick(QObject* Sender);
    void mSettingsSlideshow1Click(QObject* Sender);
    void mSettingsSlideshow2Click(QObject* Sender);
    void mSettingsSlideshow3Click(QObject* Sender);
    void mSettingsSlideshow4Click(QObject* Sender);
    // the handlers above are one call each, to the helper of their option group
    void ChoosePlayers(QAction* item, int players);
    void ChooseRegion(QAction* item, const char* region);
    void ChooseAnswers(QAction* item, int answers);
    void ChooseNoAnswer(bool offered);
    void ChooseSlideshowInterval(QAction* item, int ms);
    // Shows the photo on display again as the new setting has it, then decodes the next one
    // ahead for it.
    void ChooseFit(bool fit);
    // Decodes ahead the photo shown next, the next slide or the next question's, if any.
    void DecodeNextAhead();

    // app/help.cpp
    void mHelpHelpClick(QObject* Sender);
    void mHelpAboutClick(QObject* Sender);
    void mHelpPhotosClick(QObject* Sender);

    // slideshow/
    void mFileSlideshowClick(QObject* Sender);
    void tiVQTimer(QObject* Sender);
    void btPauseClick(QObject* Sender);
    void StopSlideshow();

    // app/keyboard.cpp: keyboard play
    void InstallKeyboardPlay();

    // app/accessibility.cpp: what a screen reader is told on the focused Start button
    void TellProposals();
    void TellVerdict();

    void WireHandlers();
    // When the photo under path is still being decoded ahead, the window waits for it without
    // blocking: until then it paints and honours Exit and the close box, ignores every other
    // input, handler and tick, and then runs then. False, with nothing done, when the photo is
    // not being decoded.
    bool AwaitPhoto(const std::string& path, std::function<void()> then);
    // The worker ended a decode: ends the wait when it was the photo awaited.
    void PhotoDecoded();
    void EndAwait();
    // Whether a handler other than Exit may run now.
    bool Idle() const { return !bAwaitingPhoto; }
    // Shows the picture decoded ahead, or loads the photo; failed is the error of a decode ahead
    // of the same file, which is thrown instead.
    void ShowPhoto(
        const std::string& path, const QImage& ahead = QImage(), const std::string& failed = {});
    // How the photo area shows a photo: at the screen's scale factor, so that a photo fills it
    // at one photo pixel per device pixel, fitted or not as Options says.
    TPhotoView PhotoView() const;
    // Also records the photo's path for File > Whole photo, which it enables.
    void SetPhoto(QImage picture, const std::string& path);
    // The picture alone, in place of the one shown, of the same photo.
    void ShowPicture(QImage picture);
    void ClearPhoto();
    // The photo area's tool tip and description: the castle once its answer is judged, else none.
    void NameCastleBehindPhoto(const QString& castle);

    // app/whole_photo.cpp: the whole photo that imCastle shows, in a window of its own
    void mFileWholeClick(QObject* Sender);
    void InstallWholePhoto();
    // Has the photo on display made whole for its view once the next photo is decoded ahead.
    void DecodeWholeAhead();
    // The whole photo's title names the castle once its photo is shown and may be named.
    void NameShownPhoto(const std::string& castleName);

    TTimer tiRQ;
    // A zero timer, so that it fires after the events already queued: then the next round's
    // first photo is decoded ahead.
    QTimer tiAhead;
    bool bFitPhotos = false; // Options > Fit photos to the area
    const bool bDecodeAhead;
    const TDecodeHold fnWholePhotoHold;
    // Decodes the photo shown next: the next slide, or the castle the next question will draw;
    // then the small pictures of the judged questions and the whole photo on display.
    TPhotoPrefetch pfNextPhoto;
    bool bAwaitingPhoto = false;
    std::string sAwaitedPhoto;
    std::function<void()> fnAfterPhoto;

    std::int32_t iPlayers = 0;
    std::int32_t iAnswers = 0;
    std::int32_t iAnswersOption = 0;
    std::int32_t iCastles = 0;
    std::int32_t iQuestions1 = 0;
    std::int32_t iQuestions2 = 0;
    std::int32_t iCorrect1 = 0;
    std::int32_t iCorrect2 = 0;
    std::int32_t iCastle = 0;
    std::string sRegion;
    std::string sRegionOption;
    std::string sCorrectAnswer;
    bool bNoAnswer = false;
    bool bNoAnswerOption = false;
    TCastles aCastlesSCO, aCastlesENG, aCastlesNWEUR1, aCastlesNWEUR2;
    TCastles* aCastles = nullptr; // shared with one of the four region lists, never a copy
    TBooleans aDone;
    std::array<QRadioButton*, 6> rbAnswers {};

    // The photo imCastle shows, empty when none, and the title of its whole view.
    std::string sShownPhoto;
    QString sShownTitle;
    TVerdicts aResults; // the questions judged in the round in play, in the order asked
    TCastles aPractice; // the castles of a practice round; aCastles stays the region list
    bool bPractice = false;
    bool bRoundEnded = false; // every question of the round in play has been asked

    friend std::string ProposeAnswers(
        int n, const std::string& CorrectName, bool NoAnswer, const TCastles& List);
    friend std::string SelectedAnswer(int n);
    friend class TfVantrelleProbe;
};

extern TfVantrelle* fVantrelle;
