#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/CardGeometry.h"

namespace assetgen {

class FontFace;
class Painter;

// The card layers (front background, suit symbols, backs) and the pile images that share their size.
class CardPainter {
public:
    static constexpr int backStyleCount = 4;

    static Canvas frontBackground();
    static Canvas centreSuit(Suit suit);
    static Canvas cornerSuit(Suit suit);
    // style is 1 to 4.
    static Canvas back(int style);
    // The empty tableau column.
    static Canvas placeholder();
    // The nine-slice frame around a highlighted pile.
    static Canvas pileHighlight();
    // A finished King of Hearts of the face style, rank included, for the themes dialog.
    static Canvas kingThumbnail(int style, const FontFace& rankFont);

    // Drawing shared with the other painters.
    static void paintFront(Painter& painter);
    static void paintBack(Painter& painter, int style);
    static void cardOutline(Painter& painter);

private:
    // A transparent card layer holding one suit symbol; the position and size are card fractions.
    static Canvas suitLayer(Suit suit, double centreX, double centreY, double size);
    static void backPattern(Painter& painter, int style, double left, double top, double width,
                            double height);
};

} // namespace assetgen
