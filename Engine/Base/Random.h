#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// A uniform random number in [0, 1). The default source never answers 1.
float random01();

using Random01Source = std::function<float()>;
// Replaces the source (tests set fixed values; an empty function restores the default) and answers
// the previous one. A replaced source's values are passed on unchanged.
Random01Source setRandom01Source(Random01Source source);

// A uniform 32-bit random number: the C library's arc4random unless a seed is set.
std::uint32_t randomUInt32();

// With a seed, randomUInt32() and the default source of random01() each draw one fixed sequence that the
// same seed repeats, so that a run can be replayed; without one (nullopt) they are unpredictable again.
void setRandomSeed(std::optional<std::uint32_t> seed);

} // namespace engine
