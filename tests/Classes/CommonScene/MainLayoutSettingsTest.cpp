/*
 * Checks the numbers the layout computes for a main layer: card size, margins, gaps, fonts and
 * button ratios for portrait, landscape and square screens. The screen's pixels and diagonal are
 * answered through a fake Java class, so a test picks a device by setting two fields. The results
 * land in two global records, one for each orientation, with a global pointer to the one in use;
 * the fixture resets all three before and after each test. Most expected values are whole numbers
 * because the layout cuts off fractions. The last test covers a side effect, the dropping of
 * cached card glyphs.
 */
#include "Classes/CommonScene/MainLayoutSettings.h"

#include "Classes/GameLayer/CardFaceStyleData.h"
#include "Classes/GameLayer/CardUIData.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/Card.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Support/LogCapture.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

namespace vexlo {
// Field-by-field equality, for checking that a layout left a record alone.
bool operator==(const _main_layout_settings& a, const _main_layout_settings& b) {
    // The floats are compared exactly, which suits a copy checked against its source. A field
    // added to the record has to be added here too, or a change in it goes unnoticed.
    return a.calculated == b.calculated && a.infoBarHeight == b.infoBarHeight &&
           a.sideMargin == b.sideMargin && a.topRowInset == b.topRowInset && a.areaGap == b.areaGap &&
           a.tableauGap == b.tableauGap && a.foundationPileStep == b.foundationPileStep &&
           a.stockPileStep == b.stockPileStep && a.columnGap == b.columnGap &&
           a.closeCardsGap == b.closeCardsGap && a.openCardsGap == b.openCardsGap &&
           a.firstOpenCardGap == b.firstOpenCardGap && a.navButtonHeight == b.navButtonHeight &&
           a.expandTappedPile == b.expandTappedPile && a.cardSize.equals(b.cardSize) &&
           a.buttonContentHorizontal == b.buttonContentHorizontal &&
           a.buttonBarHeightRatio == b.buttonBarHeightRatio && a.buttonSpacing == b.buttonSpacing &&
           a.buttonIconWidthRatio == b.buttonIconWidthRatio && a.buttonFontName == b.buttonFontName &&
           a.buttonFontSize == b.buttonFontSize && a.buttonTextColor == b.buttonTextColor &&
           a.buttonActiveTextColor == b.buttonActiveTextColor && a.infoFontName == b.infoFontName &&
           a.infoFontSize == b.infoFontSize && a.infoTextColor == b.infoTextColor &&
           a.isPortrait == b.isPortrait && a.isLeftHanded == b.isLeftHanded;
}
} // namespace vexlo

namespace {

using namespace vexlo;
using engine::JavaValue;
using engine::JavaValues;
using engine::Size;

constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";

// A screen the size of the main layer, of a diagonal the test chooses, answered through the bridge; the
// game's theme manager, whose glyph cache the layouts drop.
class MainLayoutSettingsTest : public ::testing::Test {
protected:
    // The bridge methods are registered before the service is initialised, so that it finds them.
    // They read the fixture's fields when called, which lets a test change the screen later
    // without registering again.
    MainLayoutSettingsTest() {
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I", [this](JavaValues&) {
            return JavaValue::ofIntArray({int(screen.width), int(screen.height)});
        });
        registry.registerStaticMethod(kSystemUtil, "getScreenSizeInInches", "()D",
                                      [this](JavaValues&) { return JavaValue::ofDouble(inches); });
        // Keeps what the initialisation logs out of the test output until the end of the scope.
        testing_support::LogCapture quiet;
        TNativeService::getInstance()->init();
        resetRecords();
    }
    ~MainLayoutSettingsTest() override {
        // The registered methods hold a pointer to this fixture, so they have to go before it
        // does. The service is then initialised again without them.
        registry.removeClass(kSystemUtil);
        testing_support::LogCapture quiet;
        TNativeService::getInstance()->init();
        resetRecords();
        engine::AutoreleasePool::getCurrent().drain();
    }

    // The records are globals and outlive a test. A calculated flag left set would keep a first
    // landscape layout from computing the portrait record as well.
    static void resetRecords() {
        portraitLayoutSettings = _main_layout_settings();
        landscapeLayoutSettings = _main_layout_settings();
        currentLayoutSettings = &portraitLayoutSettings;
    }

    // Lays out a main layer of the size on a screen of that size and diagonal.
    _main_layout_settings& layout(const Size& size, double diagonal, float scale = 1.0f,
                                  bool leftHanded = true) {
        // Both fields have to be set before the call below, whose size in inches is worked out
        // from the screen they describe. The result refers to a global record, so a later layout
        // of the same orientation overwrites it.
        screen = size;
        inches = diagonal;
        return *layoutForSize(size, TSysUtils::getRectSizeInInches(size), scale, leftHanded);
    }

    testing_support::ThemeTestRig<> rig;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    Size screen;
    double inches = 5.0;
};

TEST_F(MainLayoutSettingsTest, RecordsStartWithTheConstructorValues) {
    const _main_layout_settings fresh;
    EXPECT_FALSE(fresh.calculated);
    EXPECT_EQ(fresh.cardSize, Size::ZERO);
    EXPECT_FALSE(fresh.expandTappedPile || fresh.buttonContentHorizontal);
    EXPECT_EQ(fresh.buttonBarHeightRatio, 1.5f);
    EXPECT_EQ(fresh.buttonSpacing, 0.2f);
    EXPECT_EQ(fresh.buttonIconWidthRatio, 0.05f);
    EXPECT_EQ(fresh.buttonFontName, "SegoeUI-Semibold.ttf");
    EXPECT_EQ(fresh.infoFontName, "SegoeUI-Semibold.ttf");
    EXPECT_EQ(fresh.buttonFontSize, 30.0f);
    EXPECT_EQ(fresh.infoFontSize, 30.0f);
    EXPECT_EQ(fresh.buttonTextColor, engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(fresh.buttonActiveTextColor, engine::Color4B(255, 255, 0, 255));
    EXPECT_EQ(fresh.infoTextColor, engine::Color4B(255, 255, 255, 255));
    EXPECT_TRUE(fresh.isPortrait && fresh.isLeftHanded);
    EXPECT_EQ(currentLayoutSettings, &portraitLayoutSettings);
}

TEST_F(MainLayoutSettingsTest, APortraitPhoneOfFiveInches) {
    // Right-handed on purpose: a fresh record is left-handed, so the check on isLeftHanded shows
    // that the argument arrives.
    const _main_layout_settings& record = layout(Size(1080, 1920), 5.0, 1.40625f, false);
    EXPECT_EQ(currentLayoutSettings, &portraitLayoutSettings);
    EXPECT_TRUE(record.calculated);
    // 97 × 1.5 is 145.5, cut to 145. Ten columns of 97, nine gaps of 9 and two margins of 14 take
    // 1079 of the 1080 units.
    EXPECT_EQ(record.cardSize, Size(97, 145));
    EXPECT_EQ(record.columnGap, 9.0f);
    EXPECT_EQ(record.sideMargin, 14.0f);
    EXPECT_EQ(record.infoBarHeight, 87.0f);
    EXPECT_EQ(record.tableauGap, 58.0f);
    EXPECT_EQ(record.topRowInset, 57.0f);
    EXPECT_EQ(record.areaGap, 29.0f);
    EXPECT_EQ(record.foundationPileStep, -48.0f);
    EXPECT_EQ(record.stockPileStep, -48.0f);
    EXPECT_EQ(record.closeCardsGap, 21.0f);
    EXPECT_EQ(record.openCardsGap, 62.0f);
    EXPECT_EQ(record.firstOpenCardGap, 62.0f);
    // Compared with the same expression first to show that the fraction is kept, then with 43.5 as
    // a readable value.
    EXPECT_EQ(record.navButtonHeight, 145.0f * 0.3f) << "not truncated";
    EXPECT_FLOAT_EQ(record.navButtonHeight, 43.5f);
    // 30 × 1.40625 is 42.19, cut to 42.
    EXPECT_EQ(record.buttonFontSize, 42.0f);
    EXPECT_EQ(record.infoFontSize, 49.0f);
    EXPECT_FALSE(record.buttonContentHorizontal);
    EXPECT_EQ(record.buttonBarHeightRatio, 1.3f);
    EXPECT_EQ(record.buttonSpacing, 0.2f);
    EXPECT_EQ(record.buttonIconWidthRatio, 0.065f);
    EXPECT_TRUE(record.isPortrait);
    EXPECT_FALSE(record.isLeftHanded);
    EXPECT_FALSE(record.expandTappedPile);
    EXPECT_FALSE(landscapeLayoutSettings.calculated) << "a portrait layout leaves the landscape record alone";
}

// Each case sits at or near a limit. The last two differ by a tenth of an inch only, yet the card
// shrinks from 97 to 95 and the icon ratio from 0.065 to 0.055.
TEST_F(MainLayoutSettingsTest, OtherPortraitScreens) {
    struct Case {
        const char* name;
        Size size;
        double inches;
        float scale;
        Size card;
        float infoBar;
        float closeGap;
        float tableauGap;
        bool horizontalButtons;
        float buttonFont;
        float iconRatio;
    };
    const Case cases[] = {
        // r is exactly 1.6f: neither the taller info bar nor the wider face-down step.
        {"1200x1920", Size(1200, 1920), 5.0, 1.0f, Size(108, 162), 81, 21, 48, false, 30, 0.065f},
        {"tablet", Size(1536, 2048), 9.7, 2.0f, Size(135, 202), 101, 26, 80, true, 42, 0.055f},
        {"6.5 in is not big", Size(1080, 1920), 6.5, 1.0f, Size(97, 145), 87, 21, 58, false, 30, 0.065f},
        {"6.6 in is big", Size(1080, 1920), 6.6, 1.0f, Size(95, 142), 85, 21, 56, false, 30, 0.055f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are not reset between the cases: every portrait layout overwrites the same
        // record in full.
        const _main_layout_settings& record = layout(c.size, c.inches, c.scale);
        EXPECT_EQ(record.cardSize, c.card);
        EXPECT_EQ(record.infoBarHeight, c.infoBar);
        EXPECT_EQ(record.closeCardsGap, c.closeGap);
        EXPECT_EQ(record.tableauGap, c.tableauGap);
        EXPECT_EQ(record.buttonContentHorizontal, c.horizontalButtons);
        EXPECT_FLOAT_EQ(record.buttonFontSize, c.buttonFont);
        EXPECT_EQ(record.buttonIconWidthRatio, c.iconRatio);
    }
}

TEST_F(MainLayoutSettingsTest, LandscapeAndTheFirstLandscapeLayoutComputesBoth) {
    const _main_layout_settings& record = layout(Size(1920, 1080), 5.0, 1.40625f);
    EXPECT_EQ(currentLayoutSettings, &landscapeLayoutSettings);
    EXPECT_TRUE(record.calculated);
    EXPECT_FALSE(record.isPortrait);
    // 134 × 1.5 is exactly 201. Three margins of 93, eleven card widths and nine gaps of 17 come
    // to 1906 of the 1920 units.
    EXPECT_EQ(record.cardSize, Size(134, 201));
    EXPECT_EQ(record.sideMargin, 93.0f);
    EXPECT_EQ(record.tableauGap, 93.0f);
    EXPECT_EQ(record.infoBarHeight, 80.0f);
    EXPECT_EQ(record.areaGap, 40.0f);
    // Like the button height in portrait, this step keeps its fraction, while the stock step
    // beside it is a whole number.
    EXPECT_EQ(record.foundationPileStep, -201.0f * 0.74f) << "not truncated";
    EXPECT_FLOAT_EQ(record.foundationPileStep, -148.74f);
    EXPECT_EQ(record.stockPileStep, -182.0f);
    EXPECT_EQ(record.columnGap, 17.0f);
    EXPECT_EQ(record.closeCardsGap, 30.0f);
    EXPECT_EQ(record.openCardsGap, 62.0f);
    EXPECT_EQ(record.firstOpenCardGap, 62.0f);
    // In landscape this inset and the navigation button height below are zero; the portrait layout
    // gives both a value.
    EXPECT_EQ(record.topRowInset, 0.0f);
    EXPECT_EQ(record.navButtonHeight, 0.0f);
    EXPECT_TRUE(record.buttonContentHorizontal);
    EXPECT_EQ(record.buttonBarHeightRatio, 1.3f);
    EXPECT_EQ(record.buttonSpacing, 0.15f);
    EXPECT_EQ(record.buttonIconWidthRatio, 0.035f);
    EXPECT_EQ(record.buttonFontSize, 42.0f);
    EXPECT_EQ(record.infoFontSize, 49.0f);

    // The portrait record exists from the first landscape layout on, from the same screen.
    EXPECT_TRUE(portraitLayoutSettings.calculated);
    EXPECT_TRUE(portraitLayoutSettings.isPortrait);
    // The same card as on a 1080 × 1920 screen: the portrait record is computed with the two sides
    // swapped.
    EXPECT_EQ(portraitLayoutSettings.cardSize, Size(97, 145));
    // A copy, since a reference would follow whatever the next layout writes.
    const _main_layout_settings portraitBefore = portraitLayoutSettings;
    layout(Size(1920, 1080), 5.0, 1.40625f);
    EXPECT_TRUE(portraitLayoutSettings == portraitBefore) << "computed only when it never was";
}

TEST_F(MainLayoutSettingsTest, SquareAndNarrowLandscapeScreens) {
    // The expected values are ratios, so the checks work from the card size the layout arrived at
    // and need no fixed sizes.
    struct Case {
        const char* name;
        Size size;
        double inches;
        float infoBarRatio;
        float barRatio;
        float spacing;
        float columnGapRatio;
    };
    const Case cases[] = {
        {"square", Size(1000, 1000), 5.0, 0.5f, 1.7f, 0.17f, 0.1f},
        {"4:3 tablet", Size(2048, 1536), 9.7, 0.5f, 1.7f, 0.17f, 0.1f},
        {"3:2", Size(1500, 1000), 5.0, 0.4f, 1.3f, 0.17f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes every case a first landscape layout that starts from the constructor values.
        resetRecords();
        const _main_layout_settings& record = layout(c.size, c.inches);
        // A square screen counts as landscape too.
        EXPECT_EQ(currentLayoutSettings, &landscapeLayoutSettings);
        const float w = record.cardSize.width;
        const float h = record.cardSize.height;
        // Repeats the cut to a whole number and turns it back into a float, which allows an exact
        // comparison.
        EXPECT_EQ(h, float(int(w * 1.5f)));
        EXPECT_EQ(record.infoBarHeight, float(int(c.infoBarRatio * h)));
        EXPECT_EQ(record.buttonBarHeightRatio, c.barRatio);
        EXPECT_EQ(record.buttonSpacing, c.spacing);
        EXPECT_EQ(record.columnGap, float(int(c.columnGapRatio * w)));
        // Three margins, the side column, ten columns and nine gaps fit the long side.
        EXPECT_LE(3 * record.sideMargin + 11 * w + 9 * record.columnGap,
                  std::max(c.size.width, c.size.height));
    }
}

TEST_F(MainLayoutSettingsTest, EveryLayoutWithTwoCardSizesDropsTheCachedGlyphs) {
    ThemeMgr* themes = rig.themes();
    auto* face =
        dynamic_cast<CardFaceStyleData*>(themes->getFaceStyleMap()->objectForKey(themes->getCardFaceStyle()));
    // The cast gives null for a style of another type, and the lambdas below use the pointer
    // without asking.
    ASSERT_NE(face, nullptr);
    // Building the card's image fills the glyph cache, which is all the test wants from it, so the
    // returned data is released at once.
    auto drawQueenOfHearts = [themes] {
        UICard* view = UICard::create(Card::create(RankQueen, SuitHearts, 1));
        view->setContentSize(Size(97, 145));
        themes->getCardUIData(view)->release();
    };
    // Ranks count from one and the array from zero. Hearts take their glyph from the red set, and
    // NULL_REF marks a slot with nothing in it.
    auto cached = [face] { return face->getRanksRed()->getObjectAtIndex(RankQueen - 1) != NULL_REF; };

    drawQueenOfHearts();
    layout(Size(1080, 1920), 5.0);
    EXPECT_TRUE(cached()) << "only one record exists";
    // The first landscape layout also computes the portrait record, so from this call on there are
    // two card sizes and the cache is dropped.
    layout(Size(1920, 1080), 5.0);
    EXPECT_FALSE(cached());
    // Fills the cache again; without this the check after the next layout would find it empty
    // anyway.
    drawQueenOfHearts();
    layout(Size(1080, 1920), 5.0);
    EXPECT_FALSE(cached()) << "every layout once both exist";
}

} // namespace
