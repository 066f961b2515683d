// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

struct TBenchCase
{
    std::string Name; // as the benchmark and the table name it
    int Width;
    int Height;
    bool Progressive;
};

// 400x300, 1024x768, 4000x3000 baseline and 4000x3000 progressive.
const std::vector<TBenchCase>& BenchCases();

// A castle scene with sensor-like grain, so that its JPEG carries as much detail as a camera's.
QImage PhotoLikeImage(int width, int height, std::uint32_t seed);

// The JPEG bytes of the case's picture, encoded as a camera would (quality 90, 4:2:0).
std::vector<unsigned char> BenchJpeg(const TBenchCase& benchCase);
