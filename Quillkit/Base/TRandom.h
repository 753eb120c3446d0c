#pragma once

#include <cstdint>
#include <functional>

namespace vexlo {

// The system's 32-bit uniform random source: the engine's randomUInt32 (the C library's arc4random, or a
// sequence the host has seeded to replay a run) unless a test has put a fixed sequence in its place.
// Shuffles, random picks and random strings all draw from it.
// Any thread may call next().
class TRandom {
public:
    using Source = std::function<std::uint32_t()>;

    static std::uint32_t next();
    // Replaces the source (an empty function restores the engine's) and answers the previous one.
    static Source setSource(Source source);
};

} // namespace vexlo
