/*
 * Declares a sprite whose picture is derived from two private members, the text and the font
 * definition. Getters read straight from them, while setters write them and then refresh the
 * texture, the quad colour or both, so the two sides stay in step only if changes go through the
 * setters.
 */
#pragma once

#include "Engine/Render/FontDefinition.h"
#include "Engine/Render/Sprite.h"

#include <string>

namespace engine {

// The older TrueType label: a sprite showing its text rendered from a font definition (font name, whole
// font size, fill colour, alignments, dimensions). The node's colour tints the fill colour.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    // The text is centred horizontally by default, while Label's creators default to the left.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO,
                            TextHAlignment hAlignment = TextHAlignment::CENTER,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);

    bool init() override;
    virtual bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextDefinition(const FontDefinition& definition);
    const FontDefinition& getTextDefinition() const { return _definition; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _definition.fontName; }
    void setFontSize(float fontSize);
    // Returns the stored whole size, so after setFontSize(18.7f) this gives 18.
    float getFontSize() const { return float(_definition.fontSize); }
    void setFontFillColor(const Color3B& color, bool mustUpdateTexture = true);
    const Color3B& getFontFillColor() const { return _definition.fontFillColor; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _definition.dimensions; }
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _definition.alignment; }
    TextVAlignment getVerticalAlignment() const { return _definition.vertAlignment; }

protected:
    // Leaves the label inert: until an init function has run, setters only store their values and
    // nothing is rendered.
    LabelTTF() = default;
    Color3B getQuadColor() const override;

private:
    // Has to follow any change to _text or to the parts of _definition that affect the rendered
    // glyphs or their layout.
    void updateTexture();

    std::string _text;
    FontDefinition _definition;
    bool _initialised = false;
};

} // namespace engine
