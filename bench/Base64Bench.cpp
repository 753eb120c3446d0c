// Base64 of 1 MiB through the framework's codec and through OpenSSL's block functions, in the same run;
// prints the time ratios at the end.
#include <benchmark/benchmark.h>

#include "bench/Support/RatioReporter.h"
#include <cstdio>
#include <map>
#include <openssl/evp.h>
#include <random>
#include <string>
#include <vector>

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TCryptoUtils.h"

namespace {

// 1,048,576 bytes, one more than a multiple of three, so the encoded text ends in a padded group
// and both codecs go through their tail handling.
constexpr std::size_t kBytes = 1u << 20;

// Filled on the first call and then shared. The fixed seed gives every run, and both encoders, the
// same bytes.
const std::string& sampleBytes() {
    static const std::string bytes = [] {
        std::mt19937 generator(12345);
        std::string data(kBytes, '\0');
        for (char& byte : data) {
            byte = static_cast<char>(generator());
        }
        return data;
    }();
    return bytes;
}

// Encoded once by the framework, so both decoders read the same text of 1,398,104 characters.
const std::string& sampleText() {
    static const std::string text =
        vexlo::TCryptoUtils::base64Encode(sampleBytes().data(), static_cast<unsigned>(sampleBytes().size()));
    return text;
}

void frameworkEncode(benchmark::State& state) {
    const std::string& bytes = sampleBytes();
    for (auto _ : state) {
        std::string text =
            vexlo::TCryptoUtils::base64Encode(bytes.data(), static_cast<unsigned>(bytes.size()));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void opensslEncode(benchmark::State& state) {
    const std::string& bytes = sampleBytes();
    for (auto _ : state) {
        // Four characters for each group of three bytes, rounded up, plus one for the terminating
        // NUL that EVP_EncodeBlock writes: 349,526 * 4 + 1 = 1,398,105.
        std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
        int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
        // The returned length leaves out the NUL, so this trims the string to the text itself.
        text.resize(static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void frameworkDecode(benchmark::State& state) {
    const std::string& text = sampleText();
    for (auto _ : state) {
        vexlo::TBuffer* bytes =
            vexlo::TCryptoUtils::base64Decode(text.data(), static_cast<unsigned>(text.size()));
        benchmark::DoNotOptimize(bytes);
        // Draining in every pass keeps autoreleased objects from piling up over the iterations;
        // its cost counts towards the framework's time.
        engine::AutoreleasePool::getCurrent().drain();
    }
    // Counted in decoded bytes, not in characters read, so the rate compares directly with that of
    // the encoders.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void opensslDecode(benchmark::State& state) {
    const std::string& text = sampleText();
    for (auto _ : state) {
        // EVP_DecodeBlock writes three bytes for every four characters, padding included, so the
        // buffer needs 1,048,578 bytes, two more than the original data.
        std::vector<unsigned char> bytes(text.size() / 4 * 3);
        int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

} // namespace

int main(int argc, char** argv) {
    // The names registered here must match those in the pairs below, where the framework's entry
    // comes first and its OpenSSL baseline second.
    benchmark::RegisterBenchmark("TCryptoUtils/Encode", &frameworkEncode);
    benchmark::RegisterBenchmark("OpenSSL/Encode", &opensslEncode);
    benchmark::RegisterBenchmark("TCryptoUtils/Decode", &frameworkDecode);
    benchmark::RegisterBenchmark("OpenSSL/Decode", &opensslDecode);
    return bench_support::runWithRatios(
        argc, argv, "TCryptoUtils time / OpenSSL EVP block time for 1 MiB (lower is better):",
        {{"TCryptoUtils/Encode", "OpenSSL/Encode"}, {"TCryptoUtils/Decode", "OpenSSL/Decode"}});
}
