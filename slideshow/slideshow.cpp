// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "app/main_window.h"
#include "app/quiz_state.h"
#include "platform/messages.h"
#include "platform/photo_path.h"
#include "platform/translation.h"

void TfVantrelle::mFileSlideshowClick(QObject*)
{
    mFileNew->trigger();
    iCastles = static_cast<std::int32_t>(aCastles->size());
    iQuestions1 = 0;
    SetHeading(stSlide, tr("Slideshow"));
    edSlide->clear();
    for (QRadioButton* button : rbAnswers)
        button->hide();
    cobAnswers->hide();
    edSlide->show();
    SetStartState(btStart, TStartState::Stop);
    btStart->setEnabled(true);
    btStart->setFocus();
    SetPauseState(btPause, TPauseState::Pause);
    btPause->show();
    tiRQ.SetEnabled(true);
    DecodeNextAhead();
}

void TfVantrelle::tiVQTimer(QObject*)
{
    // The tick is held back until the slide's photo decoded ahead is there, then run in full.
    if (iQuestions1 >= 0 && iQuestions1 < iCastles
        && AwaitPhoto(PhotoPath((*aCastles)[static_cast<std::size_t>(iQuestions1)].Name),
            [this] { tiVQTimer(nullptr); }))
        return;
    ++iQuestions1;
    if (iQuestions1 > iCastles) {
        tiRQ.SetEnabled(false);
        ShowMessage(tr("Slideshow end"), tr("All castles have been shown. Slideshow terminated."));
        btStart->setEnabled(false);
        btPause->hide();
        return;
    }

    const TCastle& castle = (*aCastles)[static_cast<std::size_t>(iQuestions1 - 1)];
    SetHeading(stSlide, tr("Castle %1/%2").arg(iQuestions1).arg(iCastles));
    QString slide = DisplayText(castle.Name);
    // The region in force is told by its label's bytes; only the country shown is translated.
    if (sRegion.compare(0, 17, "North-West Europe") == 0)
        slide = tr("%1 (%2)", "castle and its country")
                    .arg(slide, CountryShown(CountryName(castle.Code)));
    SetLineText(edSlide, slide);

    const std::string path = PhotoPath(castle.Name);
    // Taken before the next decode ahead starts; a changed or unread one is loaded again below,
    // while bytes that could not be shown are reported without decoding them again.
    std::string failed;
    const QImage ahead = pfNextPhoto.Take(path, PhotoView(), &failed);
    DecodeNextAhead();
    if (!PhotoFileExists(path)) {
        ShowMessage(tr("File error"), tr("Photo not found for %1").arg(DisplayText(castle.Name)));
        // The user has been told; the load below still runs and fails, and a second report
        // of the same missing file would only be noise.
        try {
            ShowPhoto(path);
            NameShownPhoto(castle.Name);
        } catch (const std::exception&) { }
        return;
    }
    ShowPhoto(path, ahead, failed);
    NameShownPhoto(castle.Name);
    DecodeWholeAhead();
}

void TfVantrelle::btPauseClick(QObject*)
{
    if (PauseState(btPause) == TPauseState::Pause) {
        tiRQ.SetEnabled(false);
        SetPauseState(btPause, TPauseState::Resume);
    } else {
        SetPauseState(btPause, TPauseState::Pause);
        tiRQ.SetEnabled(true);
    }
}

void TfVantrelle::StopSlideshow()
{
    tiRQ.SetEnabled(false);
    pfNextPhoto.Drop();
    ShowMessage(tr("Slideshow end"), tr("The slideshow has been terminated by user."));
    btStart->setEnabled(false);
    btPause->hide();
}
