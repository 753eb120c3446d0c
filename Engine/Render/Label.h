#pragma once

#include "Engine/Render/RenderTypes.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Node.h"

#include <string>

namespace engine {

// A TrueType label. The text is laid out in a box of the dimensions, a zero dimension taking the text's
// own size; lines break at "\n" and, with a width, between words. The content size is the rendered
// text's size in pixels; an empty label is as high as one line of its font.
class Label : public Node {
public:
    static Label* create();
    // Null (with a log line) when the size is not positive.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The same: every font of this engine is a TrueType file, named or aliased.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return _fontFile; }
    void setFontSize(float fontSize);
    float getFontSize() const { return _fontSize; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    float getWidth() const { return _dimensions.width; }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getHeight() const { return _dimensions.height; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    float getLineHeight() const;

    // The rendered text (null while the text is empty).
    Texture2D* getTexture() const { return _texture; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Label() = default;
    ~Label() override;

private:
    void updateContent();

    std::string _text;
    std::string _fontFile;
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* _texture = nullptr; // retained
    bool _initialised = false;
};

} // namespace engine
