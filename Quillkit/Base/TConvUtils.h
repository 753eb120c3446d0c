#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

namespace vexlo {

class TConvUtils {
public:
    // The point (width, height).
    static engine::Vec2 pointFromSize(const engine::Size& size);
    // Each 8-bit channel divided by 255.
    static engine::Color4F Color4FFromColor4B(const engine::Color4B& color);
};

} // namespace vexlo
