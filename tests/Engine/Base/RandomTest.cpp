#include "Engine/Base/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, DefaultSourceStaysInHalfOpenUnitRange) {
    for (int i = 0; i < 10000; ++i) {
        float r = engine::random01();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(RandomTest, SeamReplacesAndRestoresTheSource) {
    engine::Random01Source previous = engine::setRandom01Source([] { return 0.25f; });
    EXPECT_FALSE(previous);
    EXPECT_EQ(engine::random01(), 0.25f);
    engine::Random01Source fixed = engine::setRandom01Source(nullptr);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed(), 0.25f);
    EXPECT_LT(engine::random01(), 1.0f);
}

} // namespace
