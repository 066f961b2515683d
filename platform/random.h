// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <random>

// One Mersenne Twister serves the whole run; tests may reseed it or pass their own.
std::mt19937& RandomSource();

// Seeds the run's source from the 32-bit millisecond tick count, so runs differ.
void Randomize();

// 0..n-1 from the high 32 bits of one output times n (the castle draw, the one-in-six test).
int RandomProduct(std::mt19937& source, int n);

// 0..n-1 from a 63-bit value built from two outputs, modulo n (name and position draws).
int Random63(std::mt19937& source, int n);
