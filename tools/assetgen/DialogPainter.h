#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ControlPainter.h"

namespace assetgen {

class FontFace;

// The game dialogs' frames, separators, buttons, markers and the festive parts of the win dialog.
class DialogPainter {
public:
    // Nine-slice dialog backgrounds: the outer fifth on each side holds the rounded corners.
    static Canvas portraitBackground();
    static Canvas winBackground();
    // The light block behind each level and menu row; pressed is tinted blue.
    static Canvas block(ButtonState state);
    // The translucent panel behind the score rows of the win dialog.
    static Canvas blurPanel();
    static Canvas separator();
    // The ornament under a dialog title.
    static Canvas titleDecoration(int width);
    static Canvas closeButton();
    static Canvas closeOnDark();
    static Canvas selectedMarker();
    // A frame laid over the chosen theme thumbnail (same 2:3 size as the thumbnails).
    static Canvas highlightMarker();
    static Canvas newRecordBadge(const FontFace& font);
    static Canvas valueBox();
    static Canvas toggle(Switch position);
    static Canvas winButton();
    // The statistics dialog's reset button: an icon at the left, room for the label from 40 % on.
    static Canvas resetButton(ButtonState state);
    static Canvas congratulationsBanner(const FontFace& font);
    static Canvas rotatingLight();
    static Canvas rateStars();
    // The suit icons of the three levels (1, 2 or 4 suits).
    static Canvas levelIcon(int suits, ButtonState state);
    static Canvas replayIcon();
    static Canvas solitaireIcon();
};

} // namespace assetgen
