#include "Classes/GameModel/SaveTextUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using vexlo::SaveTextUtils;
using vexlo::TArray;
using vexlo::TString;

TEST(SaveTextUtilsTest, ReadsLeadingNumbersAndRefusesNumbersBeyond32Bits) {
    struct Case {
        const char* item;
        std::optional<int32_t> value; // none: refused
    };
    const Case cases[] = {
        {"n=42", 42},
        {"n=-7", -7},
        {"n=+7", 7},
        {"n= \t12abc", 12},
        {"n=", 0},
        {"n=abc", 0},
        {"n=-", 0},
        {"n=2147483647", 2147483647},
        {"n=-2147483648", -2147483647 - 1},
        {"n=0000000000000000000000042", 42},
        {"n=2147483648", std::nullopt},
        {"n=-2147483649", std::nullopt},
        {"n=99999999999999999999999x", std::nullopt},
        {"other=5", -3}, // missing key: the default
    };
    for (const Case& c : cases) {
        TArray* items = TArray::createWithObject(TString::create(c.item));
        int32_t value = 1234;
        bool read = SaveTextUtils::readIntValueForKey("n=", items, -3, value);
        if (!c.value) {
            EXPECT_FALSE(read) << c.item;
            EXPECT_EQ(value, 1234) << c.item;
        } else {
            EXPECT_TRUE(read) << c.item;
            EXPECT_EQ(value, *c.value) << c.item;
        }
    }
    int32_t value = 0;
    EXPECT_TRUE(SaveTextUtils::readIntValueForKey("n=", nullptr, 9, value));
    EXPECT_EQ(value, 9);
    engine::AutoreleasePool::getCurrent().drain();
}

} // namespace
