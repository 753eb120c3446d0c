#pragma once

#include "Classes/GameLayer/ThemeStyles.h"

namespace vexlo {

class TString;

// Told by the theme manager of every style and option change, with the old and the new value. An
// implementer overrides what it reacts to; a listener neither adds nor removes listeners while it is told.
class StyleChangeListener {
public:
    virtual ~StyleChangeListener() = default;

    virtual void onFaceStyleChange(_card_image_style oldStyle, _card_image_style newStyle) {
        (void)oldStyle;
        (void)newStyle;
    }
    virtual void onBackStyleChange(_card_back_style oldStyle, _card_back_style newStyle) {
        (void)oldStyle;
        (void)newStyle;
    }
    virtual void onLayoutStyleChange(_card_layout_style oldStyle, _card_layout_style newStyle) {
        (void)oldStyle;
        (void)newStyle;
    }
    virtual void onBackDropStyleChange(_back_drop_style oldStyle, _back_drop_style newStyle) {
        (void)oldStyle;
        (void)newStyle;
    }
    // The option's key ("Ux.LeftHanded", "Ux.ShowScore", "Ux.ShowTime") in both arguments.
    virtual void onUXChange(TString* option, TString* value) {
        (void)option;
        (void)value;
    }
};

} // namespace vexlo
