#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/Color.h"

namespace assetgen {

class Painter;

enum class CourtRank { Jack, Queen, King };

// The pictures of the jacks, queens and kings: one figure drawing, four looks. Each look is a full-card
// transparent layer with the picture in the lower part of the card, below the rank and corner suit.
class CourtPainter {
public:
    static constexpr int styleCount = 4;

    // style is 1 to 4; the ink selects the colouring of the black or the red suits.
    static Canvas court(CourtRank rank, Ink ink, int style);
    // Draws the picture into the given box of an existing canvas (used by the theme thumbnails too).
    static void drawCourt(Painter& painter, CourtRank rank, Ink ink, int style, double left, double top,
                          double width, double height);

private:
    enum class Look { Classic, Flat, LineArt, Deco };

    // The colours of one look; every part of the figure takes one of these roles.
    struct Style {
        Look look = Look::Classic;
        Color background;
        Color frame;
        Color robe;
        Color robeShade;
        Color trim;
        Color fur;
        Color furSpot;
        Color skin;
        Color hair;
        Color metal;
        Color gem;
        Color features;
        Color lips;
        Color wood;
        Color flower;
        Color leaf;
        Color outline;
        double outlineWidth = 0;
    };

    static Style styleFor(Ink ink, int style);
    static void background(Painter& painter, const Style& style);
    static void clipToBackground(Painter& painter, const Style& style);
    static void figure(Painter& painter, CourtRank rank, const Style& style);
    static void backHair(Painter& painter, CourtRank rank, const Style& style);
    static void robe(Painter& painter, CourtRank rank, const Style& style);
    static void head(Painter& painter, CourtRank rank, const Style& style);
    static void headwear(Painter& painter, CourtRank rank, const Style& style);
    static void heldItem(Painter& painter, CourtRank rank, const Style& style);
    static void frameOverlay(Painter& painter, const Style& style);
};

} // namespace assetgen
