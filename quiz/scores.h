// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The answer a player gives when the right name is not among the proposals; it is judged and
// scored like any other.
inline const std::string kNoCorrectAnswer = "No correct answer";

// "<rounded percentage> %", the quotient taken in double precision and rounded half to even.
std::string ScoreText(int correct, int questions);
