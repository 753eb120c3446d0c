#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

// One line of the ratio table: our benchmark's name and the baseline it is compared with.
using RatioPair = std::pair<std::string, std::string>;

// Prints the usual console output and keeps each run's time per iteration, so that pairs measured in
// the same run can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                _nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const char* title, const std::vector<RatioPair>& pairs) const {
        std::printf("\n%s\n", title);
        for (const auto& [ours, baseline] : pairs) {
            auto a = _nanoseconds.find(ours);
            auto b = _nanoseconds.find(baseline);
            if (a == _nanoseconds.end() || b == _nanoseconds.end() || b->second <= 0.0) {
                continue;
            }
            std::printf("  %-32s / %-32s %8.2f\n", ours.c_str(), baseline.c_str(), a->second / b->second);
        }
    }

private:
    std::map<std::string, double> _nanoseconds;
};

// The whole main() of a benchmark program that ends with a ratio table.
inline int runWithRatios(int argc, char** argv, const char* title, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(title, pairs);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_support
