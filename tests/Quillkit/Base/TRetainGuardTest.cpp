#include "Quillkit/Base/TRetainGuard.h"

#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

namespace {

TEST(TRetainGuardTest, KeepsTheObjectForItsScope) {
    auto* text = new vexlo::TString();
    text->retain(); // the test's own look at the count
    {
        vexlo::TRetainGuard guard(text);
        EXPECT_EQ(text->getReferenceCount(), 3u);
        text->release(); // another owner lets go inside the scope
        EXPECT_EQ(text->getReferenceCount(), 2u);
    }
    EXPECT_EQ(text->getReferenceCount(), 1u);
    text->release();

    vexlo::TRetainGuard nothing(nullptr);
}

} // namespace
