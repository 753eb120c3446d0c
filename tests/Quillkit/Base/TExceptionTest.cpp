#include "Quillkit/Base/TException.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TException;
using vexlo::TString;

TEST(TExceptionTest, CreateHoldsMessageAndCode) {
    TException* exception = TException::create("broken", 5);
    ASSERT_NE(exception, nullptr);
    EXPECT_TRUE(exception->getMessage()->isEqualToString("broken"));
    EXPECT_EQ(exception->getErrCode(), 5);
    EXPECT_TRUE(engine::AutoreleasePool::getCurrent().contains(exception));

    TException* silent = TException::create(nullptr, 3);
    EXPECT_EQ(silent->getMessage(), nullptr);
    EXPECT_EQ(silent->getErrCode(), 3);
    engine::AutoreleasePool::getCurrent().drain();
}

TEST(TExceptionTest, SetMessageRetainsTheNewAndReleasesTheOld) {
    auto* exception = new TException();
    auto* first = new TString("first");
    exception->setMessage(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    exception->setMessage(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    auto* second = new TString("second");
    exception->setMessage(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    exception->init("third", 1);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    EXPECT_TRUE(exception->getMessage()->isEqualToString("third"));
    exception->release();
    first->release();
    second->release();
}

} // namespace
