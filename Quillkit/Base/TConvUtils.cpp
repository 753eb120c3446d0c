#include "Quillkit/Base/TConvUtils.h"

namespace vexlo {

engine::Vec2 TConvUtils::pointFromSize(const engine::Size& size) {
    return engine::Vec2(size.width, size.height);
}

engine::Color4F TConvUtils::Color4FFromColor4B(const engine::Color4B& color) {
    return engine::Color4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

} // namespace vexlo
