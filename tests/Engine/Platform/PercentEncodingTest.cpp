/*
 * Runs a table of texts through percentEncode and compares exact results: bytes outside the
 * unreserved set become % and two uppercase hex digits.
 */
#include "Engine/Platform/PercentEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentEncodingTest, OnlyUnreservedCharactersStay) {
    struct Case {
        // A std::string, so the zero byte inside the three-byte case survives.
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"Tresko-1.0_x~", "Tresko-1.0_x~"},
        {"a b", "a%20b"},
        {"k=v&x=y?z#f", "k%3Dv%26x%3Dy%3Fz%23f"},
        {"line\r\nBcc: x@y", "line%0D%0ABcc%3A%20x%40y"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
        {"100%", "100%25"},
        {"/+", "%2F%2B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::percentEncode(c.text), c.encoded) << c.text;
    }
}

} // namespace
