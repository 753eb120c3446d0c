/*
 * Turns a layer size into the metrics of the play screen, kept in two global records, one per
 * orientation. layoutForSize is the entry that picks the orientation and repoints
 * currentLayoutSettings; the two calc functions only write records and leave that pointer alone.
 * Both derive a card width first and express margins, gaps and pile steps through it, while font
 * sizes follow the resource scale instead.
 */
#include "Classes/CommonScene/MainLayoutSettings.h"

#include "Classes/GameLayer/ThemeMgr.h"
#include "Quillkit/Base/TSysUtils.h"

#include <algorithm>

namespace vexlo {

_main_layout_settings portraitLayoutSettings;
_main_layout_settings landscapeLayoutSettings;
_main_layout_settings* currentLayoutSettings = &portraitLayoutSettings;

namespace {

// The test is strict: a diagonal of exactly 6.5 still gets the small-screen factors.
constexpr float kBigScreenInches = 6.5f;

// Truncation toward zero, kept as a float.
float whole(float value) {
    // A negative step loses its fraction too: -33.5 becomes -33, so piles overlap slightly less,
    // not more. The value must fit an int.
    return static_cast<float>(static_cast<int>(value));
}

} // namespace

void calcLayoutPortrait(const engine::Size& size, float diagonalInches, float scale, bool leftHanded) {
    _main_layout_settings& record = portraitLayoutSettings;
    const float s = std::min(size.width, size.height);
    const float r = TSysUtils::getRectSizeRatio(size);
    const bool big = diagonalInches > kBigScreenInches;

    const float f = big ? 0.12f : 0.1f;
    // Ten cards, nine gaps and two margins, the last eleven each f card widths wide, share the
    // short side. On a big screen 768 / 11.32 gives w 67, then h 100 and g 8.
    const float w = whole(s / (10.0f + 11.0f * f));
    const float h = whole(w * 1.5f);
    const float g = whole(f * w);

    record.infoBarHeight = whole((r > 1.6f ? 0.6f : 0.5f) * h);
    // Whatever truncation left over goes into the margins, which keeps the columns centred: (768 -
    // 742) / 2 = 13.
    record.sideMargin = whole((s - (10.0f * w + 9.0f * g)) / 2.0f);
    record.topRowInset = whole(w * 0.5f + g);
    record.areaGap = whole(w * 0.3f);
    record.tableauGap = whole((big || r > 1.65f ? 0.4f : 0.3f) * h);
    record.foundationPileStep = whole(w * -0.5f);
    record.stockPileStep = whole(w * -0.5f);
    record.columnGap = g;
    record.closeCardsGap = whole((r > 1.6f ? 0.15f : 0.13f) * h);
    record.openCardsGap = whole(h * 0.43f);
    record.firstOpenCardGap = record.openCardsGap;
    record.navButtonHeight = h * 0.3f;
    record.cardSize = engine::Size(w, h);
    record.buttonContentHorizontal = big && r < 1.6f;
    record.buttonBarHeightRatio = 1.3f;
    record.buttonSpacing = 0.2f;
    record.buttonIconWidthRatio = big ? 0.055f : 0.065f;
    record.buttonFontSize = whole(scale * 30.0f);
    if (big && r < 1.6f) {
        // Tied to the same condition as buttonContentHorizontal, where the label shares its row
        // with the icon. Scale 1 gives 30, then 21.
        record.buttonFontSize *= 0.7f;
    }
    record.infoFontSize = whole(scale * 35.0f);
    record.isPortrait = true;
    record.isLeftHanded = leftHanded;
    record.calculated = true;
}

void calcLayoutLandscape(const engine::Size& size, float diagonalInches, float scale, bool leftHanded) {
    // Gives layoutForSize two records to compare even if the run starts in landscape. The portrait
    // formula uses the shorter side, so a landscape size works here; later landscape calls leave
    // that record untouched.
    if (!portraitLayoutSettings.calculated) {
        calcLayoutPortrait(size, diagonalInches, scale, leftHanded);
    }
    _main_layout_settings& record = landscapeLayoutSettings;
    const float l = std::max(size.width, size.height);
    const float r = TSysUtils::getRectSizeRatio(size);
    const bool big = diagonalInches > kBigScreenInches;

    // Margins and the column gap in card widths: the width holds the side column of foundation and
    // stock, the ten columns with nine gaps, and three margins.
    const float m = big ? 0.1f : 0.7f;
    const float q = r < 1.6f ? 0.1f : 0.13f;
    // With m 0.7 and q 0.13 the divisor is 14.27, so a width of 1920 gives w 134 and h 201.
    const float w = whole(l / (m + m + 11.0f + q * 9.0f + m));
    const float h = whole(w * 1.5f);

    record.infoBarHeight = whole((r < 1.45f ? 0.5f : 0.4f) * h);
    record.sideMargin = whole(m * w);
    record.tableauGap = record.sideMargin;
    record.areaGap = whole(h * 0.2f);
    record.foundationPileStep = -h * 0.74f;
    record.stockPileStep = whole(h * -0.91f);
    record.columnGap = whole(q * w);
    record.closeCardsGap = whole((r > 1.6f ? 0.15f : 0.13f) * h);
    record.openCardsGap = whole(h * 0.31f);
    record.firstOpenCardGap = record.openCardsGap;
    record.cardSize = engine::Size(w, h);
    record.buttonContentHorizontal = true;
    record.buttonBarHeightRatio = r < 1.45f ? 1.7f : 1.3f;
    record.buttonSpacing = r > 1.6f ? 0.15f : 0.17f;
    record.buttonIconWidthRatio = 0.035f;
    record.buttonFontSize = whole(scale * 30.0f);
    record.infoFontSize = whole(scale * 35.0f);
    record.isPortrait = false;
    record.isLeftHanded = leftHanded;
    record.calculated = true;
}

_main_layout_settings* layoutForSize(const engine::Size& size, float diagonalInches, float scale,
                                     bool leftHanded) {
    if (size.width < size.height) {
        calcLayoutPortrait(size, diagonalInches, scale, leftHanded);
        currentLayoutSettings = &portraitLayoutSettings;
    } else {
        calcLayoutLandscape(size, diagonalInches, scale, leftHanded);
        currentLayoutSettings = &landscapeLayoutSettings;
    }
    // This holds on every later layout as well, not just when the orientation flips, so the cache
    // is cleared each time the sizes differ.
    if (portraitLayoutSettings.calculated && landscapeLayoutSettings.calculated &&
        !portraitLayoutSettings.cardSize.equals(landscapeLayoutSettings.cardSize)) {
        if (ThemeMgr* themes = ThemeMgr::getInstance()) {
            themes->clearCachedRankFrames();
        }
    }
    return currentLayoutSettings;
}

} // namespace vexlo
