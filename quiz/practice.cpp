// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "app/main_window.h"
#include "app/quiz_state.h"
#include "app/results_window.h"
#include "platform/messages.h"
#include "platform/translation.h"

#include <algorithm>

void TfVantrelle::mFileResultsClick(QObject*)
{
    std::vector<TScoreLine> scores { { edName1->text(), edScore1->text() } };
    if (RoundPlayers() == 2)
        scores.push_back({ edName2->text(), edScore2->text() });
    const bool bMissed
        = std::any_of(aResults.begin(), aResults.end(), [](const TVerdict& v) { return !v.Right; });
    auto* results = new TResultsWindow(this, aResults, scores, bRoundEnded && bMissed);
    results->setAttribute(Qt::WA_DeleteOnClose);
    results->OnPractise = [this] { Guarded([this] { StartPractice(); }); };
    results->show();
}

void TfVantrelle::RecordVerdict(const std::string& answer, bool bRight)
{
    // Called before the turn passes: the aqua box is the answering player's.
    const QLineEdit* player = PlayerOneHasTurn(edName1) ? edName1 : edName2;
    aResults.push_back({ AskedCastles()[static_cast<std::size_t>(iCastle)],
        player->text().toStdString(), answer, bRight });
    mFileResults->setEnabled(true);
}

void TfVantrelle::ForgetVerdicts()
{
    aResults.clear();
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
