// The CPU blur of a 1080 × 1920 RGBA image at radii 1, 8, 64 and 248, each as a ratio against a plain
// copy of the same bytes; the cost should follow the taps (2r + 1), so r 64 stays within 9× of r 8.
// Beside it the GPU blur of the same image on the GL at hand (Mesa's software GL here), whose time
// includes a one-pixel read-back so that the drawing has finished.
#include <benchmark/benchmark.h>

#include "bench/Support/RatioReporter.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Quillkit/Components/AWTextureFilter.h"
#include "Quillkit/Components/TImgUtils.h"
#include "Quillkit/Components/TTextureEffect.h"

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int WIDE = 1080;
constexpr int HIGH = 1920;
// Four bytes per RGBA pixel, 8,294,400 in all; the cast comes first so that the product is
// computed in std::size_t.
constexpr std::size_t BYTES = std::size_t(WIDE) * HIGH * 4;

// Builds the noise image on the first call and hands out the same one afterwards. The fixed seed
// gives identical bytes in every run, so all the benchmarks work on the same input. Each caller
// fetches it before its timed loop, which keeps the generation out of the measured time.
const std::vector<unsigned char>& sampleImage() {
    static const std::vector<unsigned char> pixels = [] {
        std::mt19937 generator(2024);
        std::vector<unsigned char> bytes(BYTES);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(generator());
        }
        return bytes;
    }();
    return pixels;
}

// The yardstick for the ratios. DoNotOptimize and ClobberMemory make the compiler treat the output
// as used, so that the copy is not removed from the loop.
void BM_PlainCopy(benchmark::State& state) {
    const std::vector<unsigned char>& input = sampleImage();
    std::vector<unsigned char> output(BYTES);
    for (auto _ : state) {
        std::memcpy(output.data(), input.data(), BYTES);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    // Widened to 64 bits because the total outgrows 32 bits after a few hundred passes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(BYTES));
}

// The output buffer is allocated once, outside the loop, so only the blur is timed. The throughput
// counts the image's bytes once per pass whatever the radius, which makes it comparable with the
// plain copy.
void BM_CpuBlur(benchmark::State& state) {
    const int radius = int(state.range(0));
    const std::vector<unsigned char>& input = sampleImage();
    std::vector<unsigned char> output(BYTES);
    for (auto _ : state) {
        AWTextureFilter::blurInput(input.data(), output.data(), engine::PixelFormat::RGBA8888, WIDE, HIGH,
                                   engine::Size(WIDE, HIGH), radius, engine::Rect::ZERO);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(BYTES));
}

// Radius and step: the GPU blur takes radii up to 128 and at most 64 weights.
void BM_GpuBlur(benchmark::State& state) {
    const int radius = int(state.range(0));
    const int step = int(state.range(1));
    engine::GLContext::Options options;
    std::string error;
    // Textures need a current GL context, so this comes before any of them is made. Without one
    // the benchmark is reported as skipped and returns before its loop.
    std::unique_ptr<engine::GLContext> context = engine::GLContext::create(options, &error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    engine::Image image;
    image.initWithRawData(sampleImage().data(), BYTES, WIDE, HIGH);
    // The new texture carries a reference owned by this function, given back by the release at the
    // end. The upload happens once, before the timed loop.
    auto* texture = new engine::Texture2D();
    texture->initWithImage(&image);
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, WIDE, HIGH));
    // The frame is autoreleased, and the drain inside the loop would otherwise free it after the
    // first pass.
    frame->retain();
    for (auto _ : state) {
        engine::SpriteFrame* blurred = vexlo::TTextureEffect::applyBlur(frame, radius, step);
        benchmark::DoNotOptimize(
            vexlo::TImgUtils::convertPartialTextureToImage(blurred->getTexture(), engine::Rect(0, 0, 1, 1)));
        // Frees each pass's autoreleased results before the next one, so they do not accumulate;
        // its cost is part of the measured time.
        engine::AutoreleasePool::getCurrent().drain();
    }
    // The frame and texture go before the context, because deleting GL objects needs the context
    // they were made in.
    frame->release();
    texture->release();
    context.reset();
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
// Radius 8 means 17 taps and radius 64 means 129, about 7.6 times as many, which is where the 9×
// bound leaves some room.
BENCHMARK(BM_CpuBlur)->Arg(1)->Arg(8)->Arg(64)->Arg(248)->Unit(benchmark::kMillisecond);
// Step 2 lets radius 128 span 64 steps, as radius 64 does with step 1. Radius 248 has no GPU
// counterpart because it exceeds the limit.
BENCHMARK(BM_GpuBlur)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({64, 1})
    ->Args({128, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair is numerator, then denominator, named as the library names its runs: the function
    // followed by its arguments, so radius 128 with step 2 is "BM_GpuBlur/128/2". A changed
    // argument list above needs the same change here. In the last two pairs a ratio below 1 means
    // that the GPU blur was faster than the CPU one.
    return bench_support::runWithRatios(argc, argv, "Blur time / plain copy of the same bytes",
                                        {{"BM_CpuBlur/1", "BM_PlainCopy"},
                                         {"BM_CpuBlur/8", "BM_PlainCopy"},
                                         {"BM_CpuBlur/64", "BM_PlainCopy"},
                                         {"BM_CpuBlur/248", "BM_PlainCopy"},
                                         {"BM_CpuBlur/64", "BM_CpuBlur/8"},
                                         {"BM_GpuBlur/1/1", "BM_PlainCopy"},
                                         {"BM_GpuBlur/8/1", "BM_PlainCopy"},
                                         {"BM_GpuBlur/64/1", "BM_PlainCopy"},
                                         {"BM_GpuBlur/128/2", "BM_PlainCopy"},
                                         {"BM_GpuBlur/8/1", "BM_CpuBlur/8"},
                                         {"BM_GpuBlur/64/1", "BM_CpuBlur/64"}});
}
