// The core containers and formatters against the standard library, measured in the same run; the
// table at the end prints how many times slower (above 1) or faster (below 1) ours are. The array sizes
// run from 1e3 to 1e6 elements.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <benchmark/benchmark.h>

#include "bench/Support/RatioReporter.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using vexlo::TArray;
using vexlo::TString;

// Adds nothing to Ref, so the benchmarks measure the containers and the reference counting, not
// the elements.
struct Item : Ref {};

// Also the number of objects items() builds, so no benchmark may ask for more elements than this.
constexpr int kLargestArray = 1 << 20;

// Built once and shared by all array benchmarks. Each object keeps the reference it was
// constructed with, so the balanced retains and releases of the benchmarks change its count but
// never destroy it.
std::vector<Ref*>& items() {
    static std::vector<Ref*> objects = [] {
        std::vector<Ref*> made;
        made.reserve(kLargestArray);
        for (int i = 0; i < kLargestArray; ++i) {
            made.push_back(new Item());
        }
        return made;
    }();
    return objects;
}

// An array holding the first n items, for the benchmarks that measure what comes after the filling; the
// caller releases it.
TArray* newArrayOfItems(int n) {
    auto* array = new TArray();
    // The capacity is given up front because the filling is only preparation here; the append
    // benchmark calls plain init() instead.
    array->initWithCapacity(n);
    for (int i = 0; i < n; ++i) {
        array->addObject(items()[i]);
    }
    return array;
}

// The baseline holds references exactly as TArray does, so both do the same work.
void BM_Append_TArray(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* array = new TArray();
        array->init();
        for (int i = 0; i < n; ++i) {
            array->addObject(items()[i]);
        }
        // Inside the timed loop, as giving the references back is part of the work the vector
        // baseline does too.
        array->release();
    }
}

void BM_Append_Vector(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Ref*> vector;
        for (int i = 0; i < n; ++i) {
            // Retained by hand, since a vector of raw pointers does not touch the count.
            items()[i]->retain();
            vector.push_back(items()[i]);
        }
        // Without this loop the counts of the shared items would grow with every iteration.
        for (auto it = vector.rbegin(); it != vector.rend(); ++it) {
            (*it)->release();
        }
        benchmark::DoNotOptimize(vector.data());
    }
}

void BM_Iterate_TArray(benchmark::State& state) {
    TArray* array = newArrayOfItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        unsigned long sum = 0;
        // Asks for the count at every step, as the vector loop asks for its size. Summing the
        // reference counts makes each step read the object itself and not just its pointer.
        for (int i = 0; i < array->count(); ++i) {
            sum += array->getObjectAtIndex(i)->getReferenceCount();
        }
        benchmark::DoNotOptimize(sum);
    }
    array->release();
}

// Range iteration over the store, without the per-index bounds check.
void BM_IterateRange_TArray(benchmark::State& state) {
    TArray* array = newArrayOfItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        unsigned long sum = 0;
        for (Ref* element : *array) {
            sum += element->getReferenceCount();
        }
        benchmark::DoNotOptimize(sum);
    }
    array->release();
}

void BM_Iterate_Vector(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Copies the pointers without retaining them, which is enough because items() keeps the
    // objects alive for the whole run.
    std::vector<Ref*> vector(items().begin(), items().begin() + n);
    for (auto _ : state) {
        unsigned long sum = 0;
        for (std::size_t i = 0; i < vector.size(); ++i) {
            sum += vector[i]->getReferenceCount();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Removes from the front, keeping the order: the costly case for a contiguous store.
void BM_Remove_TArray(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each pass empties the array, so it has to be refilled; the pause keeps that filling out
        // of the measured time.
        state.PauseTiming();
        TArray* array = newArrayOfItems(n);
        state.ResumeTiming();
        while (array->count() > 0) {
            array->removeObjectAtIndex(0, true);
        }
        state.PauseTiming();
        array->release();
        state.ResumeTiming();
    }
}

void BM_Remove_Vector(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Ref*> vector;
        vector.reserve(n);
        for (int i = 0; i < n; ++i) {
            items()[i]->retain();
            vector.push_back(items()[i]);
        }
        state.ResumeTiming();
        while (!vector.empty()) {
            // The pointer is taken out before the erase, which overwrites its slot, and released
            // afterwards.
            Ref* first = vector.front();
            // Moves every remaining pointer down by one. Emptying 1024 elements this way takes
            // 1023 + 1022 + ... + 0 = 523,776 moves.
            vector.erase(vector.begin());
            first->release();
        }
    }
}

void BM_Format_TString(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The rising score makes the formatted text differ from pass to pass; the baseline uses
        // the same format and values.
        TString* text = TString::createWithFormat("score=%d,time=%s,ratio=%.2f", i++, "12:34", 0.75);
        benchmark::DoNotOptimize(text->getCString());
        // Autoreleased strings would otherwise pile up until the benchmark ends. The baseline pays
        // the matching cost when its std::string is destroyed.
        engine::AutoreleasePool::getCurrent().drain();
    }
}

void BM_Format_Snprintf(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Ample room: with the longest int of 11 characters the text has 39, plus the NUL.
        char buffer[128];
        std::snprintf(buffer, sizeof(buffer), "score=%d,time=%s,ratio=%.2f", i++, "12:34", 0.75);
        // The copy leaves the baseline with an owned string as its result, as the TString
        // benchmark has.
        std::string text(buffer);
        benchmark::DoNotOptimize(text.data());
    }
}

// About 100 kB of the saved-match list grammar: nested bracketed records separated by commas.
void BM_StringSplit_Bracketed100kB(benchmark::State& state) {
    std::string text;
    while (text.size() < 100 * 1024) {
        // Each record has 45 characters, with eight commas inside its outer brackets and one after
        // them. The loop stops after 2276 records, at 102,420 bytes.
        text += "[id=3,from=[1,2,(4,5)],to={7,8},flags=<a,b>],";
    }
    // Made with new and released at the end, so draining the pool in the loop does not take it
    // away.
    auto* string = new TString(text);
    long pieces = 0;
    for (auto _ : state) {
        TArray* split = vexlo::TStringUtils::stringSplit(string, ",", true);
        // Read before the drain, after which the split result may no longer exist.
        pieces = split->count();
        engine::AutoreleasePool::getCurrent().drain();
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(text.size()));
    state.counters["pieces"] = static_cast<double>(pieces);
    string->release();
}

// 1024, 32768 and 1048576 elements.
void arraySizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(32)->Range(1 << 10, kLargestArray);
}

// The extra run of 16 elements shows the cost for a short array; main pairs it separately, as it
// lies outside the range of arraySizes.
BENCHMARK(BM_Append_TArray)->Arg(16)->Apply(arraySizes);
BENCHMARK(BM_Append_Vector)->Arg(16)->Apply(arraySizes);
BENCHMARK(BM_Iterate_TArray)->Apply(arraySizes);
BENCHMARK(BM_IterateRange_TArray)->Apply(arraySizes);
BENCHMARK(BM_Iterate_Vector)->Apply(arraySizes);
// One small size only, because the moves grow with the square of the count: 1,048,576 elements
// would need about 550 billion.
BENCHMARK(BM_Remove_TArray)->Arg(1024);
BENCHMARK(BM_Remove_Vector)->Arg(1024);
BENCHMARK(BM_Format_TString);
BENCHMARK(BM_Format_Snprintf);
BENCHMARK(BM_StringSplit_Bracketed100kB);

} // namespace

int main(int argc, char** argv) {
    std::vector<bench_support::RatioPair> pairs = {{"BM_Append_TArray/16", "BM_Append_Vector/16"}};
    // Must step through the same sizes as arraySizes, 1024, 32768 and 1048576, since the pairs
    // refer to benchmarks by their reported names, such as BM_Append_TArray/1024.
    for (int size = 1 << 10; size <= kLargestArray; size *= 32) {
        std::string n = "/" + std::to_string(size);
        pairs.push_back({"BM_Append_TArray" + n, "BM_Append_Vector" + n});
        pairs.push_back({"BM_Iterate_TArray" + n, "BM_Iterate_Vector" + n});
        // Both ways of walking a TArray are set against the same indexed vector loop, so their two
        // ratios can be compared with each other.
        pairs.push_back({"BM_IterateRange_TArray" + n, "BM_Iterate_Vector" + n});
    }
    pairs.push_back({"BM_Remove_TArray/1024", "BM_Remove_Vector/1024"});
    pairs.push_back({"BM_Format_TString", "BM_Format_Snprintf"});
    return bench_support::runWithRatios(
        argc, argv, "TArray / TString time against the baseline (lower is better):", pairs);
}
