#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Size.h"

#include <cstdint>
#include <string>

namespace vexlo {

// Every metric of the play screen. There are two records, one per orientation, alive for the whole run;
// the table views read the current one through currentLayoutSettings each time they lay out and never
// keep it. Fields a computation does not write keep these values.
struct _main_layout_settings {
    bool calculated = false;
    // The band along the top that holds the score, moves and time labels.
    float infoBarHeight = 0.0f;
    // Left and right of the play view and of the button bar.
    float sideMargin = 0.0f;
    // Portrait only: horizontal offset of the foundation and stock piles.
    float topRowInset = 0.0f;
    // Between the foundation and the stock area.
    float areaGap = 0.0f;
    // Between the foundation and stock areas and the tableau: vertical in portrait, horizontal in
    // landscape.
    float tableauGap = 0.0f;
    // Negative steps overlap neighbouring piles.
    float foundationPileStep = 0.0f;
    float stockPileStep = 0.0f;
    float columnGap = 0.0f;
    // Vertical steps inside a tableau column.
    float closeCardsGap = 0.0f;
    float openCardsGap = 0.0f;
    float firstOpenCardGap = 0.0f;
    // The strip each tableau column gives up to its scroll button.
    float navButtonHeight = 0.0f;
    bool expandTappedPile = false;
    engine::Size cardSize;
    // A bar button shows its icon beside its label (true) or above it.
    bool buttonContentHorizontal = false;
    // Multiple of the Undo button's height.
    float buttonBarHeightRatio = 1.5f;
    // Between button centres, as a fraction of the bar width.
    float buttonSpacing = 0.2f;
    // Fraction of (main layer width − sideMargin).
    float buttonIconWidthRatio = 0.05f;
    std::string buttonFontName = "SegoeUI-Semibold.ttf";
    float buttonFontSize = 30.0f;
    engine::Color4B buttonTextColor = engine::Color4B(255, 255, 255, 255);
    engine::Color4B buttonActiveTextColor = engine::Color4B(255, 255, 0, 255);
    // The score, moves and time labels, the hint number and the tip texts.
    std::string infoFontName = "SegoeUI-Semibold.ttf";
    float infoFontSize = 30.0f;
    engine::Color4B infoTextColor = engine::Color4B(255, 255, 255, 255);
    bool isPortrait = true;
    // Mirrors the table and reverses the button bar.
    bool isLeftHanded = true;
};

extern _main_layout_settings portraitLayoutSettings;
extern _main_layout_settings landscapeLayoutSettings;
// The record of the current orientation; portrait before the first layout.
extern _main_layout_settings* currentLayoutSettings;

// The records computed from the main layer's content size, the diagonal that size measures on this
// screen in inches, the resource scale and the left-handed option. Single precision throughout.
void calcLayoutPortrait(const engine::Size& size, float diagonalInches, float scale, bool leftHanded);
// Computes the portrait record first when it has never been computed.
void calcLayoutLandscape(const engine::Size& size, float diagonalInches, float scale, bool leftHanded);
// Computes the record of the size's orientation (a square is landscape) and makes it current; once both
// records exist with different card sizes, the theme manager drops its cached rank glyphs.
_main_layout_settings* layoutForSize(const engine::Size& size, float diagonalInches, float scale,
                                     bool leftHanded);

} // namespace vexlo
