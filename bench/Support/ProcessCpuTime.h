#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace bench_support {

// CPU time of the whole process, every thread counted: Google Benchmark's CPU column counts the calling
// thread only, which hides the work of driver and worker threads.
inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Measures the process CPU time of a benchmark's loop. `finish` reports it per iteration as "cpu_us",
// and as a percentage of `budgetSeconds` (a frame, a goal) as "budget_percent".
class ProcessCpuMeter {
public:
    ProcessCpuMeter() : _start(processCpuSeconds()) {}

    void finish(benchmark::State& state, double budgetSeconds) const {
        double perIteration = (processCpuSeconds() - _start) /
                              static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
        state.counters["cpu_us"] = perIteration * 1e6;
        state.counters["budget_percent"] = perIteration / budgetSeconds * 100.0;
    }

private:
    double _start;
};

} // namespace bench_support
