#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Color.h"
#include "tools/assetgen/IconPainter.h"

namespace assetgen {

// How a button image looks: as it rests, while pressed, or switched off.
enum class ButtonState { Normal, Pressed, Disabled };
// The two positions of an on/off control.
enum class Switch { Off, On };

// The play screen's controls and the one-time tips: bar buttons, pile arrows, the hand and arrows of
// the tips, and the small round buttons of the home screen and dialogs.
class ControlPainter {
public:
    enum class Direction { Up, Down, Left, Right };

    // A bar button's icon (its label is drawn by the game beneath it).
    static Canvas barIcon(IconPainter::Glyph glyph, ButtonState state);
    static Canvas barBackground();
    // The arrow of a tableau column's scroll button.
    static Canvas pileArrow(Direction direction);
    // The bold arrow of the scroll tip that points at the scroll button.
    static Canvas tipScrollArrow(Direction direction);
    // The swipe arrows of the undo and hint tips.
    static Canvas tipSwipeArrow(Direction direction);
    static Canvas hand();
    static Canvas touchMark();
    static Canvas tipHintIcon();
    // A round button with a white pictogram on a coloured disc; pressed is a shade darker.
    static Canvas roundButton(IconPainter::Glyph glyph, const Color& base, ButtonState state, int size);
    // The home screen's sound button for the four combinations of effects and music.
    static Canvas soundIcon(Switch effects, Switch music);
    // The background of an alert's buttons.
    static Canvas alertButton(ButtonState state);
};

} // namespace assetgen
