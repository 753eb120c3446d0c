#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

// The console table as usual, then one line per pair: the CPU time of one benchmark divided by that of
// its baseline, both measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Pair = std::pair<std::string, std::string>;

    explicit RatioReporter(std::vector<Pair> pairs) : _pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            _cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }

    void printRatios() const {
        std::printf("\n%-34s %-34s %8s\n", "measured", "baseline", "ratio");
        for (const auto& [measured, baseline] : _pairs) {
            auto top = _cpuTimes.find(measured);
            auto bottom = _cpuTimes.find(baseline);
            if (top != _cpuTimes.end() && bottom != _cpuTimes.end() && bottom->second > 0.0) {
                std::printf("%-34s %-34s %8.2f\n", measured.c_str(), baseline.c_str(),
                            top->second / bottom->second);
            }
        }
    }

private:
    std::vector<Pair> _pairs;
    std::map<std::string, double> _cpuTimes;
};

} // namespace bench_support
