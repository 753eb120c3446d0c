/*
 * Checks the range of the random floats, the replaceable source behind them and the repeatable
 * seeded sequence. Source and seed stay in force after the call that sets them, so the tests that
 * change them put the defaults back before they end.
 */
#include "Engine/Base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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
    // An empty previous source stands for the built-in one, so this also needs earlier tests to
    // have left none installed.
    EXPECT_FALSE(previous);
    EXPECT_EQ(engine::random01(), 0.25f);
    engine::Random01Source fixed = engine::setRandom01Source(nullptr);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed(), 0.25f);
    EXPECT_LT(engine::random01(), 1.0f);
}

// Draws n of each kind, integers first.
std::vector<double> drawsOf(int n) {
    // A double holds any 32-bit integer or float exactly, so comparing two vectors loses no
    // difference between draws.
    std::vector<double> draws;
    for (int i = 0; i < n; ++i) {
        draws.push_back(double(engine::randomUInt32()));
    }
    for (int i = 0; i < n; ++i) {
        draws.push_back(double(engine::random01()));
    }
    return draws;
}

TEST(RandomTest, ASeedRepeatsItsSequenceAndAnotherSeedDoesNot) {
    engine::setRandomSeed(7);
    const std::vector<double> first = drawsOf(32);
    engine::setRandomSeed(7);
    EXPECT_EQ(drawsOf(32), first);
    engine::setRandomSeed(8);
    const std::vector<double> other = drawsOf(32);
    EXPECT_NE(other, first);
    // drawsOf(32) stores 32 integers first, which puts the unit-range floats at indexes 32 to 63.
    for (int i = 32; i < 64; ++i) {
        EXPECT_GE(other[size_t(i)], 0.0);
        EXPECT_LT(other[size_t(i)], 1.0);
    }
    // A replaced source still wins over the seed.
    engine::Random01Source previous = engine::setRandom01Source([] { return 0.5f; });
    EXPECT_EQ(engine::random01(), 0.5f);
    engine::setRandom01Source(std::move(previous));

    engine::setRandomSeed(std::nullopt);
    EXPECT_NE(drawsOf(32), first) << "unseeded draws are not the seeded sequence";
}

} // namespace
