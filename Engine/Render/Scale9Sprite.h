#pragma once

#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;

// A nine-slice sprite: the frame is cut by the cap insets into corners, edges and a centre; resizing the
// node stretches the edges along their length and the centre both ways while the corners keep their size.
// A zero inset rectangle gives the default insets: a third of the frame on each side. When the node is
// smaller than two corners, the corners shrink to fit.
//
// The inset rectangle is the centre slice in the frame's coordinates (origin at the frame's top left).
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& fileName, const Rect& rect = Rect::ZERO,
                                const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);

    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect, const Rect& capInsets);

    virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    void setCapInsets(const Rect& capInsets);
    // The insets in use (the default ones when none were given).
    const Rect& getCapInsets() const { return _capInsets; }
    float getInsetLeft() const { return _capInsets.origin.x; }
    float getInsetTop() const { return _capInsets.origin.y; }
    float getInsetRight() const;
    float getInsetBottom() const;
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    // The frame's own size.
    const Size& getOriginalSize() const { return _originalSize; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void setBlendFunc(const BlendFunc& blendFunc) {
        _blendFunc = blendFunc;
        _blendFuncSet = true;
    }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The nine quads (fewer when slices are empty) in node space.
    std::vector<V2F_C4B_T2F_Quad> buildQuads() const;

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Scale9Sprite() = default;
    ~Scale9Sprite() override;

private:
    void insetsFromEdges(float left, float top, float right, float bottom);

    SpriteFrame* _frame = nullptr; // retained
    Rect _capInsets;
    Size _originalSize;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSet = false;
};

} // namespace engine
