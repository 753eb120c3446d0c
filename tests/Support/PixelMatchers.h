#pragma once

#include "Engine/Base/Color.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ostream>

namespace engine {
// Lets gtest print colours in failure messages.
inline void PrintTo(const Color4B& color, std::ostream* out) {
    *out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a)
         << ")";
}
} // namespace engine

namespace testing_support {

// A pixel within `tolerance` of the expected colour on every channel (software GL rounds differently).
MATCHER_P2(NearColor, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected)) {
    const engine::Color4B& want = expected;
    return std::abs(int(arg.r) - int(want.r)) <= tolerance &&
           std::abs(int(arg.g) - int(want.g)) <= tolerance &&
           std::abs(int(arg.b) - int(want.b)) <= tolerance && std::abs(int(arg.a) - int(want.a)) <= tolerance;
}

} // namespace testing_support
