#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

class FontFace;
class Painter;

// The table backdrops and the full-screen pictures: loading screen, home screen and the logo.
class TablePainter {
public:
    static constexpr int backdropStyleCount = 4;
    // Square, so one image covers a 1080 × 1920 window in either orientation without being enlarged.
    static constexpr int backdropSize = 1920;

    static Canvas backdrop(int style);
    // A card-shaped preview of a backdrop with a few cards on it, for the themes dialog.
    static Canvas backdropThumbnail(int style);
    static Canvas loadingBackground();
    static Canvas homeBackground();
    static Canvas logo(const FontFace& font);

private:
    // Paints the backdrop into a square of the given side at the origin.
    static void paintBackdrop(Painter& painter, int style, double side);
};

} // namespace assetgen
