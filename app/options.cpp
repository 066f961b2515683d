// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quiz_state.h"
#include "main_window.h"
#include "platform/photo_path.h"

#include <initializer_list>

namespace {
// Checks one item of a group and clears the others; no item checks itself.
void CheckOnly(QAction* item, std::initializer_list<QAction*> group)
{
    for (QAction* other : group)
        other->setChecked(other == item);
}
}

// One helper per option group; each menu item's handler names its item and its value.

void TfVantrelle::ChoosePlayers(QAction* item, int players)
{
    CheckOnly(item, { mSettingsPlayers1, mSettingsPlayers2 });
    // New quiz turns the second player's boxes on or off by the count.
    iPlayers = players;
    mFileNew->trigger();
}

void TfVantrelle::ChooseRegion(QAction* item, const char* region)
{
    CheckOnly(item,
        { mSettingsRegionSCO, mSettingsRegionENG, mSettingsRegionNWEUR1, mSettingsRegionNWEUR2 });
    sRegionOption = region;
}

void TfVantrelle::ChooseAnswers(QAction* item, int answers)
{
    CheckOnly(item, { mSettingsAnswers5, mSettingsAnswers10, mSettingsAnswers20 });
    iAnswersOption = answers;
}

void TfVantrelle::ChooseNoAnswer(bool offered)
{
    bNoAnswerOption = offered;
    rbAnswer6->setVisible(bNoAnswerOption);
}

void TfVantrelle::ChooseSlideshowInterval(QAction* item, int ms)
{
    CheckOnly(item,
        { mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4 });
    tiRQ.SetInterval(ms);
}

void TfVantrelle::ChooseFit(bool fit)
{
    bFitPhotos = fit;
    mOptionsFit->setChecked(fit);
    const std::string shown = sShownPhoto;
    if (shown.empty()) {
        DecodeNextAhead();
        return;
    }
    if (!bDecodeAhead) {
        ShowPicture(DecodeShownPhoto(shown, PhotoView()));
        return;
    }
    // The photo on display is decoded again off this thread, as the next one would be.
    pfNextPhoto.Start(shown, PhotoView());
    auto redraw = [this, shown] {
        std::string failed;
        const QImage picture = pfNextPhoto.Take(shown, PhotoView(), &failed);
        DecodeNextAhead();
        if (!failed.empty())
            throw TPhotoDecodeError(failed);
        ShowPicture(picture.isNull() ? DecodeShownPhoto(shown, PhotoView()) : picture);
    };
    if (!AwaitPhoto(shown, redraw))
        redraw();
}

void TfVantrelle::DecodeNextAhead()
{
    if (StartState(btStart) != TStartState::Stop)
        DecodeQuestionAhead();
    else if (btStart->isEnabled() && iQuestions1 >= 0 && iQuestions1 < iCastles)
        pfNextPhoto.Start(
            PhotoPath((*aCastles)[static_cast<std::size_t>(iQuestions1)].Name), PhotoView());
}

void TfVantrelle::mSettingsPlayers1Click(QObject*)
{
    ChoosePlayers(mSettingsPlayers1, 1);
}

void TfVantrelle::mSettingsPlayers2Click(QObject*)
{
    ChoosePlayers(mSettingsPlayers2, 2);
}

void TfVantrelle::mSettingsRegionSCOClick(QObject*)
{
    ChooseRegion(mSettingsRegionSCO, kRegionSCO);
}

void TfVantrelle::mSettingsRegionENGClick(QObject*)
{
    ChooseRegion(mSettingsRegionENG, kRegionENG);
}

void TfVantrelle::mSettingsRegionNWEUR1Click(QObject*)
{
    ChooseRegion(mSettingsRegionNWEUR1, kRegionNWEUR1);
}

void TfVantrelle::mSettingsRegionNWEUR2Click(QObject*)
{
    ChooseRegion(mSettingsRegionNWEUR2, kRegionNWEUR2);
}

void TfVantrelle::mSettingsAnswers5Click(QObject*)
{
    ChooseAnswers(mSettingsAnswers5, 5);
}

void TfVantrelle::mSettingsAnswers10Click(QObject*)
{
    ChooseAnswers(mSettingsAnswers10, 10);
}

void TfVantrelle::mSettingsAnswers20Click(QObject*)
{
    ChooseAnswers(mSettingsAnswers20, 20);
}

// QAction has already toggled its own check mark; the handler keeps that inversion.
void TfVantrelle::mOptionsNoAnswerClick(QObject*)
{
    ChooseNoAnswer(mOptionsNoAnswer->isChecked());
}

// QAction has already toggled its own check mark, as for "No correct answer".
void TfVantrelle::mOptionsFitClick(QObject*)
{
    ChooseFit(mOptionsFit->isChecked());
}

void TfVantrelle::mSettingsSlideshow1Click(QObject*)
{
    ChooseSlideshowInterval(mSettingsSlideshow1, 1000);
}

void TfVantrelle::mSettingsSlideshow2Click(QObject*)
{
    ChooseSlideshowInterval(mSettingsSlideshow2, 1500);
}

void TfVantrelle::mSettingsSlideshow3Click(QObject*)
{
    ChooseSlideshowInterval(mSettingsSlideshow3, 2000);
}

void TfVantrelle::mSettingsSlideshow4Click(QObject*)
{
    ChooseSlideshowInterval(mSettingsSlideshow4, 3000);
}
