/*
 * Renders a string into a texture when something that shapes it changes, and draws that texture as
 * one tinted quad. The creators and init all end in initWithTTF, which stores the properties, sets
 * _initialised and calls updateContent; setters that change text, font, box or alignment store the
 * new value and call updateContent again. Text colour and blend function enter only in draw, so
 * changing them costs no new texture. The content size follows from each rendering, never from the
 * caller directly.
 */
#include "Engine/Render/Label.h"

#include "Engine/Base/AffineTransform.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/TrianglesCommand.h"

#include <vector>

namespace engine {

Label* Label::create() {
    return initAutoreleased(new Label(), [](Label& label) { return label.init(); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initAutoreleased(new Label(), [&](Label& label) {
        return label.initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() {
    releaseAndClear(_texture);
}

bool Label::init() {
    // With empty text no texture is made, but the font is still asked for its line height, which
    // becomes the content height.
    return initWithTTF("", "SegoeUI.ttf", 12.0f, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(fontSize > 0.0f)) {
        log("Label: font size %g is not positive", double(fontSize));
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Set after the fields and before the first updateContent, which returns at once while this is
    // false and reads all of them when it is true.
    _initialised = true;
    updateContent();
    return true;
}

// Replaces the texture and content size from the current fields. The old texture is released
// first, so a pointer taken earlier from getTexture may be dead afterwards unless its holder
// retained it.
void Label::updateContent() {
    if (!_initialised) {
        return;
    }
    releaseAndClear(_texture);
    if (!_text.empty()) {
        auto* texture = new Texture2D();
        if (texture->initWithString(_text, _fontFile, _fontSize, _dimensions, _hAlignment, _vAlignment)) {
            _texture = texture;
        } else {
            // Rendering failed: the only reference is given up, _texture stays null and the label
            // is sized below like an empty one.
            texture->release();
        }
    }
    if (_texture) {
        setContentSize(_texture->getContentSize());
        return;
    }
    // A box side above zero wins over the fallback: dimensions of 200 × 0 give a content size 200
    // wide and one line high.
    float lineHeight = getLineHeight();
    setContentSize(Size(_dimensions.width > 0 ? _dimensions.width : 0.0f,
                        _dimensions.height > 0 ? _dimensions.height : lineHeight));
}

float Label::getLineHeight() const {
    return TextRenderer::getLineHeight(_fontFile, _fontSize);
}

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        updateContent();
    }
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
}

void Label::setFontName(const std::string& fontFile) {
    if (fontFile != _fontFile) {
        _fontFile = fontFile;
        updateContent();
    }
}

void Label::setFontSize(float fontSize) {
    // A size that is zero, negative or NaN is ignored here and the label keeps its old one,
    // whereas initWithTTF fails on it.
    if (fontSize > 0.0f && fontSize != _fontSize) {
        _fontSize = fontSize;
        updateContent();
    }
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0 before the comparison, so asking for -5 × 0 on a label of 0 × 0
    // renders nothing again.
    Size dimensions(width > 0 ? width : 0.0f, height > 0 ? height : 0.0f);
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        updateContent();
    }
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setHorizontalAlignment(hAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The other alignment setters end here too; changing both alignments in one call renders once
    // instead of twice.
    if (hAlignment != _hAlignment || vAlignment != _vAlignment) {
        _hAlignment = hAlignment;
        _vAlignment = vAlignment;
        updateContent();
    }
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _vAlignment);
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(_hAlignment, vAlignment);
}

void Label::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)flags;
    if (!_texture) {
        return;
    }
    const Size& size = _texture->getContentSize();
    const Color3B& tint = getDisplayedColor();
    // Products are divided by 255 to stay in 0 to 255, rounding down. Text alpha 128 at opacity
    // 128 gives 64; a red of 200 under a white tint is then scaled to 200 * 64 / 255 = 50.
    unsigned alpha = unsigned(_textColor.a) * getDisplayedOpacity() / 255;
    // The text texture is premultiplied, so the vertex colour is too.
    Color4B color(static_cast<std::uint8_t>(unsigned(_textColor.r) * tint.r / 255 * alpha / 255),
                  static_cast<std::uint8_t>(unsigned(_textColor.g) * tint.g / 255 * alpha / 255),
                  static_cast<std::uint8_t>(unsigned(_textColor.b) * tint.b / 255 * alpha / 255),
                  static_cast<std::uint8_t>(alpha));
    V2F_C4B_T2F_Quad quad;
    // The texture's second coordinate runs downwards while the node's y runs upwards, so the
    // bottom corners take 1 and the top corners 0; swapping them would turn the text upside down.
    quad.bl = {Vec2(0, 0), color, {0, 1}};
    quad.br = {Vec2(size.width, 0), color, {1, 1}};
    quad.tl = {Vec2(0, size.height), color, {0, 0}};
    quad.tr = {Vec2(size.width, size.height), color, {1, 0}};
    std::vector<V2F_C4B_T2F> triangles;
    TrianglesCommand::appendQuad(quad, transform, triangles);
    TrianglesCommand::queue(queue, getGlobalZOrder(), std::move(triangles), _texture, _blendFunc, nullptr,
                            this);
}

} // namespace engine
