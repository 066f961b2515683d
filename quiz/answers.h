// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/castle_list.h"

#include <string>

// Shows fresh proposals on the answer controls of the main window and returns the text that
// counts as the right answer.
std::string ProposeAnswers(
    int n, const std::string& CorrectName, bool NoAnswer, const TCastles& List);

// The player's choice, as the proposal's own bytes; empty when nothing is chosen.
std::string SelectedAnswer(int n);
