#pragma once

#include "tools/assetgen/Color.h"

namespace assetgen {

class Painter;

// The pictograms of the buttons and dialogs, each drawn in one colour into a square box. Holes in a
// glyph are cut only from the glyph itself, so glyphs can be drawn over any background.
class IconPainter {
public:
    enum class Glyph {
        Undo,
        Bulb,
        Cards,
        Palette,
        Gear,
        Podium,
        Medal,
        BarChart,
        Power,
        Plus,
        Minus,
        Check,
        Cross,
        Star,
        Envelope,
        Gamepad,
        Refresh,
        Trophy,
        AppGrid,
        Speaker,
        SpeakerMuted,
        Note,
        NoteMuted,
    };

    static void draw(Painter& painter, Glyph glyph, double centreX, double centreY, double size,
                     const Color& color);

private:
    static void shape(Painter& painter, Glyph glyph, double centreX, double centreY, double size);
};

} // namespace assetgen
