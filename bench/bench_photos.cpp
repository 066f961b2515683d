// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bench_photos.h"

#include "data/castle_scene.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <algorithm>
#include <random>

// Makes JPEG test input in memory: a case's size and a fixed seed give a drawn scene, seeded noise
// goes over its pixels, and the result is encoded.
const std::vector<TBenchCase>& BenchCases()
{
    static const std::vector<TBenchCase> cases {
        { "400x300", 400, 300, false },
        { "1024x768", 1024, 768, false },
        { "4000x3000", 4000, 3000, false },
        { "4000x3000p", 4000, 3000, true },
    };
    return cases;
}

QImage PhotoLikeImage(int width, int height, std::uint32_t seed)
{
    // Four bytes a pixel, which the cast of each row to QRgb below relies on.
    QImage image = DrawCastleScene(width, height, seed).convertToFormat(QImage::Format_RGB32);
    std::mt19937 grain(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t bits = grain();
            auto jitter = [&](int value, int shift) {
                // Four random bits move a channel by -8 to +7: 250 with bits 15 gives 257, held at
                // 255.
                return std::clamp(value + int((bits >> shift) & 15) - 8, 0, 255);
            };
            const QRgb p = line[x];
            line[x] = qRgb(jitter(qRed(p), 0), jitter(qGreen(p), 4), jitter(qBlue(p), 8));
        }
    }
    return image;
}

std::vector<unsigned char> BenchJpeg(const TBenchCase& benchCase)
{
    TJpegOptions options;
    options.quality = 90;
    options.progressive = benchCase.Progressive;
    // With one seed for every case, both 4000x3000 cases request the same picture and differ only
    // in the progressive option.
    return EncodeJpeg(PhotoLikeImage(benchCase.Width, benchCase.Height, 4242), options);
}
