#pragma once

#include "Engine/Base/Vec2.h"

namespace vexlo {

// How a card view turns over. Both turns swap the visible side at 90°.
enum _card_flip_direction : int {
    // 0° to 180°: the face is mirrored first, so that it reads correctly seen from behind at the end.
    CardFlipDirectionForward = 1,
    // 180° back to 0°: the face is un-mirrored first.
    CardFlipDirectionBackward = 2,
};

// One move of a card view: an offset (moveBy) or a destination in the parent's space (moveTo), over a
// duration in seconds, with a turn when flipDirection is a _card_flip_direction (0: none).
struct _card_move_data {
    _card_move_data(float durationSeconds, const engine::Vec2& offsetOrDestination)
        : duration(durationSeconds), position(offsetOrDestination) {}

    float duration;
    engine::Vec2 position;
    int flipDirection = 0;
};

// One turn of a card view on the spot.
struct _card_flip_data {
    _card_flip_data(float durationSeconds, _card_flip_direction flipDirection)
        : duration(durationSeconds), direction(flipDirection) {}

    float duration;
    _card_flip_direction direction;
};

} // namespace vexlo
