/*
 * Checks that a positive density is kept, while zero or a negative one makes Screen answer its
 * default.
 */
#include "Engine/Render/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, TheDensityDefaultsToThatOfAPhoneUntilSet) {
    engine::Screen::setDPI(0);
    EXPECT_EQ(engine::Screen::getDPI(), engine::Screen::DEFAULT_DPI);
    engine::Screen::setDPI(326);
    EXPECT_EQ(engine::Screen::getDPI(), 326);
    engine::Screen::setDPI(-4);
    EXPECT_EQ(engine::Screen::getDPI(), 160);
}

} // namespace
