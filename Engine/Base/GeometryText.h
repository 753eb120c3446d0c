#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

#include <optional>
#include <string_view>

namespace engine {

// The brace notation in which property lists hold geometry: "{x,y}" for a point or a size and
// "{{x,y},{width,height}}" for a rectangle. Spaces around the numbers are allowed.

// Nothing for a text that is not exactly one such value.
std::optional<Vec2> parsePointText(std::string_view text);
std::optional<Size> parseSizeText(std::string_view text);
std::optional<Rect> parseRectText(std::string_view text);

// The same readers with zero geometry for an empty or malformed text.
Vec2 pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

} // namespace engine
