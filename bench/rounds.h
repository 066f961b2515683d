// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Samples taken in rounds: each round takes one sample of every kind, the kind to start turning
// from round to round, and the ratios of the first kind's sample to each other's in the same
// round are samples too, so that a machine that slows down for a while moves both sides of a
// ratio alike. The figures are the medians.

#include <benchmark/benchmark.h>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One sample: the seconds it took. Throws std::exception when it cannot be taken.
using TSampler = std::function<double()>;

struct TRoundsPlan
{
    std::size_t minRounds; // at least this many rounds
    double seconds; // and on while this long has not passed
    std::size_t maxRounds = 4000; // but never more than this many
};

double Median(std::vector<double> values);

// Runs the rounds as one benchmark iteration and reports each kind's median in milliseconds
// under its name, the median ratios of the first kind to the others under theirs, and the
// count of rounds; a sampler's exception ends the benchmark with its message.
void ReportRounds(benchmark::State& state, const std::vector<TSampler>& samplers,
    const std::vector<std::string>& timeNames, const std::vector<std::string>& ratioNames,
    TRoundsPlan plan);
