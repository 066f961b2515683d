// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "castle_draw.h"

#include "platform/random.h"

#include <algorithm>

// Draws castles not yet marked done by retrying random indices, over a count made even for two
// players: 7 becomes 6.
int QuizCastleCount(std::size_t listLength, int players)
{
    const int castles = static_cast<int>(listLength);
    return players == 2 && castles % 2 != 0 ? castles - 1 : castles;
}

int DrawCastle(std::mt19937& source, const std::vector<bool>& done, int count)
{
    int castle;
    // Ends only if some entry below count is still false.
    do
        castle = RandomProduct(source, count);
    while (done[static_cast<std::size_t>(castle)]);
    return castle;
}

// The generator is a copy, so looking ahead leaves the caller's sequence where it was.
std::optional<int> NextCastle(std::mt19937 source, const std::vector<bool>& done, int castles)
{
    const int n = std::clamp(castles, 0, static_cast<int>(done.size()));
    if (std::find(done.begin(), done.begin() + n, false) == done.begin() + n)
        return std::nullopt;
    return DrawCastle(source, done, n);
}
