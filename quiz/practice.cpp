// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "app/main_window.h"
#include "app/quiz_state.h"
#include "app/results_window.h"
#include "platform/messages.h"
#include "platform/photo_path.h"
#include "platform/translation.h"

#include <algorithm>

void TfVantrelle::mFileResultsClick(QObject*)
{
    std::vector<TScoreLine> scores { { edName1->text(), edScore1->text() } };
    if (RoundPlayers() == 2)
        scores.push_back({ edName2->text(), edScore2->text() });
    const bool bMissed
        = std::any_of(aResults.begin(), aResults.end(), [](const TVerdict& v) { return !v.Right; });
    // The small pictures made ahead, at the device pixels the Results window covers.
    const qreal ratio = devicePixelRatioF();
    std::vector<QImage> pictures = pfNextPhoto.SmallPictures(TResultsModel::PictureFit(ratio));
    for (QImage& picture : pictures)
        picture.setDevicePixelRatio(ratio);
    auto* results = new TResultsWindow(
        this, aResults, scores, bRoundEnded && bMissed, {}, std::move(pictures));
    results->setAttribute(Qt::WA_DeleteOnClose);
    results->OnPractise = [this] { Guarded([this] { StartPractice(); }); };
    results->WholePhotoMade = [this](const std::string& path, QSize fit) {
        return pfNextPhoto.WholePicture(path, fit);
    };
    results->show();
}

void TfVantrelle::RecordVerdict(const std::string& answer, bool bRight)
{
    // Called before the turn passes: the aqua box is the answering player's.
    const QLineEdit* player = PlayerOneHasTurn(edName1) ? edName1 : edName2;
    const TCastle& castle = AskedCastles()[static_cast<std::size_t>(iCastle)];
    aResults.push_back({ castle, player->text().toStdString(), answer, bRight });
    mFileResults->setEnabled(true);
    // Made on the worker once the next photo is decoded, in step with aResults.
    if (bDecodeAhead)
        pfNextPhoto.PrepareSmall(
            PhotoPath(castle.Name), TResultsModel::PictureFit(devicePixelRatioF()));
}

void TfVantrelle::ForgetVerdicts()
{
    aResults.clear();
    pfNextPhoto.DropSmall();
    bRoundEnded = false;
    mFileResults->setEnabled(false);
}

void TfVantrelle::StartPractice()
{
    aPractice = MissedCastles(aResults);
    bPractice = true;
    SetHeading(stQuiz, tr("PRACTICE: Castles in %1.").arg(RegionShown(sRegion)));
    PrepareRound();
    // One player practises: the second player's boxes are off, as in a one-player quiz.
    edName2->setEnabled(false);
    edScore2->setEnabled(false);
    ForgetVerdicts();
}

const TCastles& TfVantrelle::AskedCastles() const
{
    return bPractice ? aPractice : *aCastles;
}

int TfVantrelle::RoundPlayers() const
{
    return bPractice ? 1 : iPlayers;
}
