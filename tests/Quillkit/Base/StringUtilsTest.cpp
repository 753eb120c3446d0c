/*
 * Checks that format follows printf, returns an empty string for a null format and cuts long
 * results, while formatUncapped keeps them whole.
 */
#include "Quillkit/Base/StringUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;

TEST(StringUtilsTest, FormatsLikePrintf) {
    EXPECT_EQ(StringUtils::format("%d-%s-%.2f", 7, "x", 1.5), "7-x-1.50");
    EXPECT_EQ(StringUtils::format("%s", ""), "");
    const char* noFormat = nullptr;
    EXPECT_EQ(StringUtils::format(noFormat), "");
}

TEST(StringUtilsTest, DisplayFormattingIsCutButUncappedIsNot) {
    std::string big(StringUtils::kFormatBufferSize + 10, 'y');
    std::string cut = StringUtils::format("%s", big.c_str());
    // The terminating zero takes one place in the buffer, so a text of kFormatBufferSize - 1
    // characters is the longest that passes uncut.
    EXPECT_EQ(cut.size(), StringUtils::kFormatBufferSize - 1);
    EXPECT_EQ(cut, big.substr(0, cut.size()));
    EXPECT_EQ(StringUtils::format("%s", std::string(StringUtils::kFormatBufferSize - 1, 'z').c_str()).size(),
              StringUtils::kFormatBufferSize - 1);
    EXPECT_EQ(StringUtils::formatUncapped("[%s]", big.c_str()), "[" + big + "]");
}

} // namespace
