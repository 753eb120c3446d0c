#include "Quillkit/Base/TRandom.h"
#include "Engine/Base/Random.h"
#include "Support/FixedRandomSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> draws(int n) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(vexlo::TRandom::next());
    }
    return values;
}

TEST(TRandomTest, DrawsFromTheEngineSeedUnlessASourceIsSet) {
    engine::setRandomSeed(2026);
    std::vector<std::uint32_t> engineDraws;
    for (int i = 0; i < 16; ++i) {
        engineDraws.push_back(engine::randomUInt32());
    }
    engine::setRandomSeed(2026);
    EXPECT_EQ(draws(16), engineDraws);
    {
        testing_support::FixedRandomSequence fixed({3, 1, 4});
        EXPECT_EQ(draws(3), (std::vector<std::uint32_t>{3, 1, 4}));
    }
    engine::setRandomSeed(2026);
    EXPECT_EQ(draws(16), engineDraws) << "the engine's source is back once the fixed one goes";
    engine::setRandomSeed(std::nullopt);
}

} // namespace
