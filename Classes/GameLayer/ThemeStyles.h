#pragma once

#include <cstdint>

namespace vexlo {

// The look-and-feel choices the theme manager keeps in step with the game settings. Face, back and backdrop
// styles each name one of four image sets (style s is set s + 1).
enum _card_image_style : int32_t {
    CardImageStyle1 = 0,
    CardImageStyle2 = 1,
    CardImageStyle3 = 2,
    CardImageStyle4 = 3,
    CardImageStyleDefault = CardImageStyle4,
};

// Stored and passed on; no value changes what is drawn.
enum _card_layout_style : int32_t {
    CardLayoutStyleDefault = 0,
};

enum _card_back_style : int32_t {
    CardBackStyle1 = 0,
    CardBackStyle2 = 1,
    CardBackStyle3 = 2,
    CardBackStyle4 = 3,
    CardBackStyleDefault = CardBackStyle4,
};

enum _back_drop_style : int32_t {
    BackDropStyle1 = 0,
    BackDropStyle2 = 1,
    BackDropStyle3 = 2,
    BackDropStyle4 = 3,
    BackDropStyleDefault = BackDropStyle1,
};

} // namespace vexlo
