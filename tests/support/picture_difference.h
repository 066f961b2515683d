// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <cstdlib>

// The sum over every pixel of the differences of its red, green and blue; b at least as large.
inline long long ChannelDifference(const QImage& a, const QImage& b)
{
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

// The mean of those differences, 0 to 255, over every pixel and channel.
inline double MeanChannelDifference(const QImage& a, const QImage& b)
{
    return double(ChannelDifference(a, b)) / (3.0 * double(a.width()) * double(a.height()));
}
