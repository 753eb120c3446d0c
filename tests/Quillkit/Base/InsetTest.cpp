/*
 * Checks the order of Inset's margins, its zero default, assignment, and comparison with a small
 * tolerance.
 */
#include "Quillkit/Base/Inset.h"

#include <gtest/gtest.h>

namespace {

using vexlo::Inset;

TEST(InsetTest, MarginsAreKeptInOrderAndCompareWithinEpsilon) {
    Inset inset(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(inset.left, 1.0f);
    EXPECT_EQ(inset.top, 2.0f);
    EXPECT_EQ(inset.right, 3.0f);
    EXPECT_EQ(inset.bottom, 4.0f);
    EXPECT_TRUE(vexlo::InsetZero.equals(Inset()));

    // The tolerance lies between these two differences: 1e-8 counts as equal, 1e-6 does not.
    EXPECT_TRUE(Inset(0.0f, 0.0f, 0.0f, 1e-8f).equals(vexlo::InsetZero));
    EXPECT_FALSE(Inset(0.0f, 0.0f, 1e-6f, 0.0f).equals(vexlo::InsetZero));

    Inset copy;
    copy = inset;
    EXPECT_TRUE(copy.equals(inset));
}

} // namespace
