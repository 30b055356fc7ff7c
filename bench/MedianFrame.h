#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Times one call of `frame` per benchmark iteration and reports the median in milliseconds,
// as the counter "median_ms" and one printed line naming the target: players feel the typical
// frame, not the mean that a few slow ones drag up.
template <class Frame>
double reportMedianFrame(benchmark::State& state, const char* what, double targetMs, Frame frame) {
    std::vector<double> samples;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.counters["median_ms"] = median;
    std::printf("%s: median %.4f ms over %zu frames (target < %g ms)\n", what, median, samples.size(),
                targetMs);
    return median;
}
