// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz_state.h"

#include "accessibility.h"
#include "controls.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QVariant>

namespace {
const char* const kStateProperty = "captionState";
const QColor kAqua(0, 255, 255);

template <typename TState> struct TCaption
{
    TState State;
    const char* Text; // in English; shown in the player's language
};

// The captions share the form's translations: "Start" and "Pause" are the form's own.
const char* const kCaptionContext = "fVantrelle";

const TCaption<TStartState> kStartCaptions[] = {
    { TStartState::Start, QT_TRANSLATE_NOOP("fVantrelle", "Start") },
    { TStartState::Question, QT_TRANSLATE_NOOP("fVantrelle", "Question") },
    { TStartState::Answer, QT_TRANSLATE_NOOP("fVantrelle", "Answer") },
    { TStartState::Stop, QT_TRANSLATE_NOOP("fVantrelle", "Stop") },
};

const TCaption<TPauseState> kPauseCaptions[] = {
    { TPauseState::Pause, QT_TRANSLATE_NOOP("fVantrelle", "Pause") },
    { TPauseState::Resume, QT_TRANSLATE_NOOP("fVantrelle", "Resume") },
};

QString Shown(const char* caption)
{
    return QCoreApplication::translate(kCaptionContext, caption);
}

template <typename TState, std::size_t N>
TState ReadState(const QAbstractButton* button, const TCaption<TState> (&captions)[N])
{
    const QVariant stored = button->property(kStateProperty);
    if (stored.isValid())
        return static_cast<TState>(stored.toInt());
    // A button that no handler has set yet is in the state of the caption the form gave it,
    // in the player's language.
    for (const TCaption<TState>& caption : captions)
        if (button->text() == Shown(caption.Text))
            return caption.State;
    return TState::Other;
}

template <typename TState, std::size_t N>
void WriteState(QAbstractButton* button, TState state, const TCaption<TState> (&captions)[N])
{
    for (const TCaption<TState>& caption : captions)
        if (caption.State == state) {
            button->setProperty(kStateProperty, static_cast<int>(state));
            button->setText(Shown(caption.Text));
        }
}

// Qt tells assistive technology of every description set, also of one that did not change.
void SetTurnDescription(QLineEdit* edit, bool turn)
{
    const QString description = turn ? TurnDescription() : QString();
    if (edit->accessibleDescription() != description)
        edit->setAccessibleDescription(description);
}

void ShowTurn(QLineEdit* name, bool turn)
{
    if (turn)
        SetBackground(name, kAqua);
    else
        SetDefaultBackground(name);
    // The colour alone tells no screen reader whose turn it is.
    SetTurnDescription(name, turn);
}
} // namespace

TStartState StartState(const QAbstractButton* button)
{
    return ReadState(button, kStartCaptions);
}

void SetStartState(QAbstractButton* button, TStartState state)
{
    WriteState(button, state, kStartCaptions);
}

TPauseState PauseState(const QAbstractButton* button)
{
    return ReadState(button, kPauseCaptions);
}

void SetPauseState(QAbstractButton* button, TPauseState state)
{
    WriteState(button, state, kPauseCaptions);
}

bool PlayerOneHasTurn(const QLineEdit* name1)
{
    return name1->palette().color(QPalette::Active, QPalette::Base) == kAqua;
}

void GiveTurn(QLineEdit* name1, QLineEdit* name2, int player)
{
    ShowTurn(name1, player == 1);
    ShowTurn(name2, player != 1);
}
