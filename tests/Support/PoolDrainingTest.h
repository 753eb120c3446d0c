#pragma once

#include "Engine/Base/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace testing_support {

// A fixture that empties the autorelease pool after each test, so that what one test made autoreleased is
// released before the next one starts (and the leak checker sees it freed).
class PoolDrainingTest : public ::testing::Test {
protected:
    ~PoolDrainingTest() override { engine::AutoreleasePool::getCurrent().drain(); }
};

} // namespace testing_support
