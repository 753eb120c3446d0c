#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Size.h"
#include "Engine/Render/Texture2D.h"

#include <string>

namespace engine {

// How the older TrueType label and a texture made from text are drawn.
struct FontDefinition {
    std::string fontName;
    int fontSize = 12;
    TextHAlignment alignment = TextHAlignment::CENTER;
    TextVAlignment vertAlignment = TextVAlignment::TOP;
    Size dimensions; // zero: the size of the text
    Color3B fontFillColor = Color3B::WHITE;
    std::uint8_t fontAlpha = 255;
};

} // namespace engine
