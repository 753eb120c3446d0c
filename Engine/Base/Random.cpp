#include "Engine/Base/Random.h"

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

float defaultRandom01() {
    static std::mt19937 generator{std::random_device{}()};
    // 24 random bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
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

} // namespace engine
