#pragma once

#include <functional>

namespace engine {

// A uniform random number in [0, 1). The default source never answers 1.
float random01();

using Random01Source = std::function<float()>;
// Replaces the source (tests set fixed values; an empty function restores the default) and answers
// the previous one. A replaced source's values are passed on unchanged.
Random01Source setRandom01Source(Random01Source source);

} // namespace engine
