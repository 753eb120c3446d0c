// Cost of the store with a saved match's worth of text: one 300 kB value and 200 small keys. The flush is
// timed alone (the store is refilled outside the timing) against a raw write and fsync of the same
// document bytes, and the load against a raw read of them; the ratios at the end show what the XML coding
// and the durable write sequence add.
#include "Engine/Platform/KeyValueStore.h"
#include "Support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include "bench/Support/RatioReporter.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using engine::KeyValueStore;

std::string benchFolder() {
    static testing_support::TemporaryFolder folder("KeyValueStoreBench");
    return folder.path();
}

std::string largeValue() {
    std::string value;
    while (value.size() < 300 * 1024) {
        value +=
            "SaveGame[score=500,time=12.5,level=2,cards=[r=13,s=1,f=1,i=" + std::to_string(value.size()) +
            ",]";
    }
    return value;
}

void fill(KeyValueStore& store, int round) {
    static const std::string value = largeValue();
    store.setStringForKey("QuickSaveMatch", value + std::to_string(round));
    for (int index = 0; index < 200; ++index) {
        store.setIntegerForKey("Statistic" + std::to_string(index), index * round);
    }
}

void BM_Flush(benchmark::State& state) {
    KeyValueStore store(benchFolder() + "/flush.plist");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill(store, ++round);
        state.ResumeTiming();
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    std::string path = benchFolder() + "/load.plist";
    {
        KeyValueStore store(path);
        fill(store, 1);
        store.flush();
    }
    for (auto _ : state) {
        KeyValueStore store(path);
        benchmark::DoNotOptimize(store.getStringForKey("QuickSaveMatch").size());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Writes the benchmark's store to document.plist and answers its bytes.
std::string documentBytes() {
    std::string path = benchFolder() + "/document.plist";
    {
        KeyValueStore store(path);
        fill(store, 1);
        store.flush();
    }
    std::ifstream input(path, std::ios::binary);
    std::ostringstream content;
    content << input.rdbuf();
    return content.str();
}

void BM_BaselineWriteBytesWithFsync(benchmark::State& state) {
    std::string bytes = documentBytes();
    std::string path = benchFolder() + "/raw.bin";
    for (auto _ : state) {
        int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        benchmark::DoNotOptimize(write(descriptor, bytes.data(), bytes.size()));
        fsync(descriptor);
        close(descriptor);
    }
}
BENCHMARK(BM_BaselineWriteBytesWithFsync)->Unit(benchmark::kMillisecond);

void BM_BaselineReadBytes(benchmark::State& state) {
    std::string path = benchFolder() + "/document.plist";
    documentBytes();
    for (auto _ : state) {
        std::ifstream input(path, std::ios::binary);
        std::ostringstream content;
        content << input.rdbuf();
        benchmark::DoNotOptimize(content.str().size());
    }
}
BENCHMARK(BM_BaselineReadBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    int result = bench_support::runWithRatios(argc, argv,
                                              "Store time against the raw file operation (lower is better):",
                                              {
                                                  {"BM_Flush", "BM_BaselineWriteBytesWithFsync"},
                                                  {"BM_Load", "BM_BaselineReadBytes"},
                                              });
    return result;
}
