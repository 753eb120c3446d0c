#pragma once

#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class ShaderProgram;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// A rectangle of a texture. The content size is the frame's untrimmed size; a trimmed frame's rectangle
// sits inside it at the frame's offset. Flipping mirrors the picture inside the content box. Without a
// texture the rectangle is drawn in the sprite's colour alone.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with a log line) when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The rectangle of the texture, in points; the content size becomes the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Where the rectangle sits in the content box.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A new autoreleased frame of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) {
        _blendFunc = blendFunc;
        _blendFuncSet = true;
    }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // A program other than the renderer's standard one (retained); null restores the standard one.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return _shaderProgram; }
    // Whether the vertex colour is premultiplied by the opacity (it is for premultiplied textures).
    void setOpacityModifyRGB(bool modify);
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // The four corners in node space with their texture coordinates and colour.
    const V2F_C4B_T2F_Quad& getQuad() const { return _quad; }
    // Appends the two triangles of the quad under the transform (for batches).
    void appendTriangles(const AffineTransform& transform, std::vector<V2F_C4B_T2F>& triangles) const;

    SpriteBatchNode* getBatchNode() const { return _batchNode; }
    void setBatchNode(SpriteBatchNode* batchNode) { _batchNode = batchNode; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Sprite() = default;
    ~Sprite() override;

    void updateQuadPositions();
    void updateQuadTextureCoords();
    void updateQuadColor();
    // The colour the quad is drawn in before the opacity: the displayed colour.
    virtual Color3B getQuadColor() const { return getDisplayedColor(); }
    void updateBlendFunc();

    Texture2D* _texture = nullptr;           // retained
    ShaderProgram* _shaderProgram = nullptr; // retained
    SpriteBatchNode* _batchNode = nullptr;   // not retained: the batch node is an ancestor
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetPositionFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _opacityModifyRGB = false;
    bool _blendFuncSet = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    V2F_C4B_T2F_Quad _quad;
};

} // namespace engine
