#pragma once

#include <cstdint>

namespace assetgen {

// A small fixed pseudo-random sequence for strewn decoration: the same seed always gives the same
// picture, wherever and however often the generator runs.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : _state(seed) {}

    // The next value in [0, 1).
    double next() {
        _state = _state * 1664525u + 1013904223u;
        return (_state >> 8) / 16777216.0;
    }

private:
    std::uint32_t _state;
};

} // namespace assetgen
