#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <vector>

// How many castles a round on a list of this length asks: all of them for one player, an even
// number for two, so that both get as many questions.
int QuizCastleCount(std::size_t listLength, int players);

// The castle that DrawCastle (quiz/verdicts.h) will give next, found on a copy of source: the
// source itself is left as it is, so the next question still draws that very castle. Nothing
// when no flag among the first castles is false.
std::optional<int> NextCastle(std::mt19937 source, const std::vector<bool>& done, int castles);
