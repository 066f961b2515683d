// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random.h"

#include <chrono>

// Keeps one generator for the whole run, which starts from the library's fixed default seed until
// it is reseeded, and turns raw 32-bit outputs into bounded integers.
std::mt19937& RandomSource()
{
    static std::mt19937 source;
    return source;
}

void Randomize()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    RandomSource().seed(static_cast<std::uint32_t>(ms.count()));
}

int RandomProduct(std::mt19937& source, int n)
{
    const std::uint64_t x = static_cast<std::uint32_t>(source());
    // An output of 0x80000000 with n = 6 gives 3; n must be positive.
    return static_cast<int>((x * static_cast<std::uint64_t>(n)) >> 32);
}

int Random63(std::mt19937& source, int n)
{
    // The first output is the high half; swapping the two changes what a seed gives.
    const std::uint64_t high = static_cast<std::uint32_t>(source());
    const std::uint64_t low = static_cast<std::uint32_t>(source());
    const std::uint64_t value = ((high << 32) | low) & 0x7FFFFFFFFFFFFFFFull;
    return static_cast<int>(value % static_cast<std::uint64_t>(n));
}
