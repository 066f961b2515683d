// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/rounds.h"

#include <algorithm>
#include <chrono>
#include <exception>

// Times several kinds of work in interleaved rounds and reduces the samples to medians for a
// benchmark's counters. ReportRounds calls each sampler once for warm-up, has TakeRounds collect
// seconds and same-round ratios, then publishes the Median of each list. A sampler's exception
// passes through TakeRounds, discarding its rounds, and ReportRounds turns it into a skip.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return 0;
    // An even count averages the middle two: 1, 2, 4, 10 gives (2 + 4) / 2 = 3.
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

namespace {

struct TRounds
{
    std::vector<std::vector<double>> seconds; // of each kind
    std::vector<std::vector<double>> ratios; // of the first kind to the second, third, ...
};

TRounds TakeRounds(const std::vector<TSampler>& samplers, TRoundsPlan plan)
{
    using TClock = std::chrono::steady_clock;
    const std::size_t n = samplers.size();
    TRounds rounds;
    rounds.seconds.assign(n, {});
    rounds.ratios.assign(n - 1, {});
    const auto end = TClock::now() + std::chrono::duration<double>(plan.seconds);
    std::vector<double> times(n);
    // The clock is read only between rounds, so a round once begun is finished even past the end,
    // and minRounds holds whatever the time.
    for (std::size_t round = 0;
         round < plan.minRounds || (TClock::now() < end && round < plan.maxRounds); ++round) {
        for (std::size_t k = 0; k < n; ++k) {
            // With three kinds, round 1 runs 1, 2, 0; times stays indexed by kind, whatever the
            // order.
            const std::size_t i = (round + k) % n;
            times[i] = samplers[i]();
        }
        for (std::size_t i = 0; i < n; ++i)
            rounds.seconds[i].push_back(times[i]);
        for (std::size_t i = 1; i < n; ++i)
            rounds.ratios[i - 1].push_back(times[0] / times[i]);
    }
    return rounds;
}

} // namespace

void ReportRounds(benchmark::State& state, const std::vector<TSampler>& samplers,
    const std::vector<std::string>& timeNames, const std::vector<std::string>& ratioNames,
    TRoundsPlan plan)
{
    for (auto _ : state) {
        TRounds rounds;
        try {
            // A first sample of each, untimed, warms what the first round would otherwise pay.
            for (const TSampler& sampler : samplers)
                sampler();
            rounds = TakeRounds(samplers, plan);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        double total = 0;
        for (std::size_t i = 0; i < samplers.size(); ++i) {
            total += Median(rounds.seconds[i]);
            state.counters[timeNames[i]] = Median(rounds.seconds[i]) * 1e3;
        }
        for (std::size_t i = 0; i + 1 < samplers.size(); ++i)
            state.counters[ratioNames[i]] = Median(rounds.ratios[i]);
        state.counters["rounds"] = double(rounds.seconds[0].size());
        // The manual time is one median sample of each kind added up, in seconds, not how long the
        // rounds took.
        state.SetIterationTime(total);
    }
}
