// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractButton;
class QLineEdit;

// The Start button's caption says what its next click does. The state is kept with the button
// as this value; only quiz_state.cpp knows the caption each one shows.
enum class TStartState { Start, Question, Answer, Stop, Other };
TStartState StartState(const QAbstractButton* button);
// Sets one of the captioned states, Other excepted.
void SetStartState(QAbstractButton* button, TStartState state);

// The Pause button stops the slideshow, or, as Resume, starts it again.
enum class TPauseState { Pause, Resume, Other };
TPauseState PauseState(const QAbstractButton* button);
void SetPauseState(QAbstractButton* button, TPauseState state);

// Player 1 has the turn while their name box is aqua, exactly; the other box then has the
// default colour. A one-player round keeps the turn with player 1.
bool PlayerOneHasTurn(const QLineEdit* name1);
// Gives the turn to player 1 or 2: that player's box aqua, the other the default colour.
void GiveTurn(QLineEdit* name1, QLineEdit* name2, int player);
