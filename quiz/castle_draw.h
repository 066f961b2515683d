// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <vector>

// How many castles a round on a list of this length asks: all of them for one player, an even
// number for two, so that both get as many questions.
int QuizCastleCount(std::size_t listLength, int players);

// A castle of the first count entries whose done flag is false, drawn as a question draws it:
// again and again from the high bits of one output times count. At least one flag among the
// first count must be false.
int DrawCastle(std::mt19937& source, const std::vector<bool>& done, int count);

// The castle that DrawCastle will give next, found on a copy of source: the
// source itself is left as it is, so the next question still draws that very castle. Nothing
// when no flag among the first castles is false.
std::optional<int> NextCastle(std::mt19937 source, const std::vector<bool>& done, int castles);
