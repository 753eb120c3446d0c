#pragma once

#include <cstdint>
#include <functional>

namespace vexlo {

// The system's 32-bit uniform random source: the C library's arc4random unless a test has put a
// fixed sequence in its place. Shuffles, random picks and random strings all draw from it.
// Any thread may call next().
class TRandom {
public:
    using Source = std::function<std::uint32_t()>;

    static std::uint32_t next();
    // Replaces the source (an empty function restores arc4random) and answers the previous one.
    static Source setSource(Source source);
};

} // namespace vexlo
