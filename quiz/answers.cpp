// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers.h"

#include "app/controls.h"
#include "app/main_window.h"
#include "platform/random.h"
#include "proposals.h"
#include "scores.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>

// Puts a question's drawn proposals on the main window's answer controls and reads the player's
// choice back. A count of five uses the radio buttons, with a sixth for the answer that none is
// correct; any other count uses the combo box. Both directions must therefore be given the same n,
// and the main window must already exist.
std::string ProposeAnswers(
    int n, const std::string& CorrectName, bool NoAnswer, const TCastles& List)
{
    const TProposals proposals = DrawProposals(n, CorrectName, NoAnswer, List, RandomSource());
    TfVantrelle& window = *fVantrelle;
    if (n == 5) {
        for (int i = 0; i < 5; ++i) {
            QRadioButton* button = window.rbAnswers[static_cast<std::size_t>(i)];
            const auto& name = proposals.Names[static_cast<std::size_t>(i)];
            // A slot without a name gets an empty caption, so nothing of the previous question
            // stays on it.
            SetAnswerCaption(button, name ? " " + *name : std::string());
            Uncheck(button);
        }
        if (NoAnswer) {
            SetAnswerCaption(window.rbAnswers[5], QLatin1Char(' ') + AnswerText(kNoCorrectAnswer),
                kNoCorrectAnswer);
            Uncheck(window.rbAnswers[5]);
        }
    } else {
        window.cobAnswers->clear();
        if (NoAnswer)
            AddAnswerItem(window.cobAnswers,
                QCoreApplication::translate("Answers", "--%1--", "the list's first item")
                    .arg(AnswerText(kNoCorrectAnswer)),
                kNoCorrectAnswer);
        for (const auto& name : proposals.Names)
            if (name && !name->empty())
                AddAnswerItem(window.cobAnswers, DisplayText(*name), *name);
        // With NoAnswer the first item is the one for no correct answer, so that is the initial
        // choice.
        window.cobAnswers->setCurrentIndex(0);
    }
    return proposals.CorrectText;
}

std::string SelectedAnswer(int n)
{
    const TfVantrelle& window = *fVantrelle;
    if (n == 5) {
        // A check left on the sixth button does not count while it is hidden.
        const std::size_t count = window.rbAnswer6->isHidden() ? 5 : 6;
        for (std::size_t i = 0; i < count; ++i)
            if (window.rbAnswers[i]->isChecked())
                return AnswerOf(window.rbAnswers[i]);
        return {};
    }
    return SelectedItemAnswer(window.cobAnswers);
}
