#pragma once

#include "Engine/Base/Size.h"
#include "Engine/Render/GLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace bench_support {

// A GLES2 context of the size for a benchmark that draws; null, with the benchmark skipped, when there
// is none to be had.
inline std::unique_ptr<engine::GLContext> createGLContext(benchmark::State& state, const engine::Size& size) {
    engine::GLContext::Options options;
    options.width = int(size.width);
    options.height = int(size.height);
    std::string error;
    std::unique_ptr<engine::GLContext> context = engine::GLContext::create(options, &error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
    }
    return context;
}

// The whole main() of a benchmark program that draws: offscreen (and silent, for the programs that start
// the game) unless the caller chose the drivers.
inline int runOffscreenBenchmarks(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_support
