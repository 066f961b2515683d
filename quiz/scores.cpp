// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores.h"

#include <cmath>

// Turns a count of right answers into percentage text: 1 of 8 gives 12.5, shown as "12 %".
std::string ScoreText(int correct, int questions)
{
    const double product = static_cast<double>(correct) / static_cast<double>(questions) * 100.0;
    return std::to_string(static_cast<long long>(std::nearbyint(product))) + " %";
}
