/*
 * Checks how font names the game asks for turn into font files installed on the system, and how
 * text is rewritten for the card font. The tests cover known names, a path that already exists, an
 * unknown name and the one substituted character.
 */
#include "Engine/Render/FontAliases.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::FontAliases;

TEST(FontAliasesTest, GameFontNamesResolveToDejaVu) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"SegoeUI.ttf", FontAliases::REGULAR_FONT_PATH},
        {"SegoeUI", FontAliases::REGULAR_FONT_PATH},
        {"SegoeUI-Semibold.ttf", FontAliases::BOLD_FONT_PATH},
        {"CardCharacters.ttf", FontAliases::BOLD_FONT_PATH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontAliases::resolveFontPath(c.name), c.path) << c.name;
    }
    EXPECT_EQ(std::string(FontAliases::REGULAR_FONT_PATH), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(std::string(FontAliases::BOLD_FONT_PATH),
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST(FontAliasesTest, AnExistingFontFileIsUsedAsItIs) {
    // This file has to be installed where the test runs; it differs from both alias targets, so a
    // fallback would show.
    const char* mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    EXPECT_EQ(FontAliases::resolveFontPath(mono), mono);
}

TEST(FontAliasesTest, AnUnknownFontFallsBackToTheRegularFontOnceLogged) {
    testing_support::LogCapture capture;
    EXPECT_EQ(FontAliases::resolveFontPath("NoSuchFont.ttf"), FontAliases::REGULAR_FONT_PATH);
    // The second lookup gives the same path but must add no second log line.
    EXPECT_EQ(FontAliases::resolveFontPath("NoSuchFont.ttf"), FontAliases::REGULAR_FONT_PATH);
    EXPECT_EQ(capture.count("FontAliases: font \"NoSuchFont.ttf\" not found"), 1);
}

TEST(FontAliasesTest, TheCardFontDrawsItsTenAsTenDigits) {
    EXPECT_EQ(FontAliases::substituteText("CardCharacters.ttf", "="), "10");
    EXPECT_EQ(FontAliases::substituteText("CardCharacters.ttf", "K"), "K");
    // Outside the card font an equals sign stays itself.
    EXPECT_EQ(FontAliases::substituteText("SegoeUI.ttf", "="), "=");
}

} // namespace
