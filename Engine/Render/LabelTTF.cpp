/*
 * Keeps a text with its font definition and shows the rendered result through the base sprite's
 * texture and rectangle. Creation always ends in initWithStringAndTextDefinition, which stores
 * both and calls updateTexture; later changes to text, font, box or alignment call it again. The
 * fill colour is not part of the rendering: getQuadColor mixes it with the node's colour, so a new
 * fill only needs updateQuadColor.
 */
#include "Engine/Render/LabelTTF.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/Texture2D.h"

#include <cmath>

namespace engine {

LabelTTF* LabelTTF::create() {
    return initAutoreleased(new LabelTTF(), [](LabelTTF& label) { return label.init(); });
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    FontDefinition definition;
    definition.fontName = fontName;
    // The definition holds whole sizes, so the fraction is cut off: 18.9 becomes 18.
    definition.fontSize = static_cast<int>(fontSize);
    definition.dimensions = dimensions;
    definition.alignment = hAlignment;
    definition.vertAlignment = vAlignment;
    return createWithFontDefinition(text, definition);
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
    return initAutoreleased(new LabelTTF(), [&](LabelTTF& label) {
        return label.initWithStringAndTextDefinition(text, definition);
    });
}

bool LabelTTF::init() {
    FontDefinition definition;
    definition.fontName = "SegoeUI.ttf";
    return initWithStringAndTextDefinition("", definition);
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition) {
    if (!Sprite::init()) {
        return false;
    }
    _text = text;
    _definition = definition;
    // updateTexture does nothing until this is set. The text and definition are stored first
    // because the first rendering reads them.
    _initialised = true;
    updateTexture();
    return true;
}

void LabelTTF::updateTexture() {
    if (!_initialised) {
        return;
    }
    auto* texture = new Texture2D();
    // Empty text and a failed rendering take the same path, so a failure leaves the label without
    // a texture rather than with the previous text.
    if (!_text.empty() && texture->initWithString(_text, _definition)) {
        setTexture(texture);
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        setTexture(nullptr);
        // Nothing to draw; the label keeps the height of one line, as the newer label does.
        Size size(_definition.dimensions.width > 0 ? _definition.dimensions.width : 0.0f,
                  _definition.dimensions.height > 0
                      ? _definition.dimensions.height
                      : TextRenderer::getLineHeight(_definition.fontName, float(_definition.fontSize)));
        setTextureRect(Rect::ZERO, false, size);
    }
    // Drops the reference from the creation on both paths. After a success the sprite's own hold
    // keeps the texture alive, so this has to follow the last use of the pointer here.
    texture->release();
}

// Multiplies fill and displayed colour per channel, rounding down: a fill of 200 under a tint of
// 128 gives 25600 / 255 = 100, and a white tint leaves the fill unchanged.
Color3B LabelTTF::getQuadColor() const {
    const Color3B& tint = getDisplayedColor();
    const Color3B& fill = _definition.fontFillColor;
    return Color3B(static_cast<std::uint8_t>(unsigned(fill.r) * tint.r / 255),
                   static_cast<std::uint8_t>(unsigned(fill.g) * tint.g / 255),
                   static_cast<std::uint8_t>(unsigned(fill.b) * tint.b / 255));
}

void LabelTTF::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        updateTexture();
    }
}

// Unlike the single setters this does not compare, so each call renders again. The quad colour is
// refreshed too, as the new definition may bring another fill colour.
void LabelTTF::setTextDefinition(const FontDefinition& definition) {
    _definition = definition;
    updateTexture();
    updateQuadColor();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName != _definition.fontName) {
        _definition.fontName = fontName;
        updateTexture();
    }
}

void LabelTTF::setFontSize(float fontSize) {
    // Cut to a whole number before the comparison, so going from 18 to 18.7 renders nothing.
    int size = static_cast<int>(fontSize);
    if (size != _definition.fontSize) {
        _definition.fontSize = size;
        updateTexture();
    }
}

void LabelTTF::setFontFillColor(const Color3B& color, bool mustUpdateTexture) {
    (void)mustUpdateTexture; // the fill colour is applied at drawing, no new texture is needed
    _definition.fontFillColor = color;
    updateQuadColor();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions != _definition.dimensions) {
        _definition.dimensions = dimensions;
        updateTexture();
    }
}

void LabelTTF::setHorizontalAlignment(TextHAlignment hAlignment) {
    if (hAlignment != _definition.alignment) {
        _definition.alignment = hAlignment;
        updateTexture();
    }
}

void LabelTTF::setVerticalAlignment(TextVAlignment vAlignment) {
    if (vAlignment != _definition.vertAlignment) {
        _definition.vertAlignment = vAlignment;
        updateTexture();
    }
}

} // namespace engine
