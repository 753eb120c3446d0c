#include "Engine/Base/Random.h"

#include <cstdlib>
#include <mutex>
#include <random>

namespace engine {

namespace {

std::mutex& randomMutex() {
    static std::mutex mutex;
    return mutex;
}

Random01Source& replacedSource() {
    static Random01Source source;
    return source;
}

std::mt19937& fractionGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Only in use while a seed is set.
std::optional<std::mt19937>& seededIntegers() {
    static std::optional<std::mt19937> generator;
    return generator;
}

float defaultRandom01() {
    // 24 random bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(fractionGenerator()() >> 8) * (1.0f / 16777216.0f);
}

} // namespace

float random01() {
    std::lock_guard<std::mutex> lock(randomMutex());
    Random01Source& source = replacedSource();
    return source ? source() : defaultRandom01();
}

Random01Source setRandom01Source(Random01Source source) {
    std::lock_guard<std::mutex> lock(randomMutex());
    Random01Source previous = std::move(replacedSource());
    replacedSource() = std::move(source);
    return previous;
}

std::uint32_t randomUInt32() {
    std::lock_guard<std::mutex> lock(randomMutex());
    std::optional<std::mt19937>& seeded = seededIntegers();
    return seeded ? static_cast<std::uint32_t>((*seeded)()) : ::arc4random();
}

void setRandomSeed(std::optional<std::uint32_t> seed) {
    std::lock_guard<std::mutex> lock(randomMutex());
    if (!seed) {
        seededIntegers().reset();
        fractionGenerator().seed(std::random_device{}());
        return;
    }
    // Two streams of one seed, so that the integers and the fractions do not repeat each other.
    std::seed_seq integers{*seed, 1u};
    std::seed_seq fractions{*seed, 2u};
    seededIntegers().emplace(integers);
    fractionGenerator().seed(fractions);
}

} // namespace engine
