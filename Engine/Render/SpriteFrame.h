#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

#include <string>

namespace engine {

class Texture2D;

// A rectangle of a texture that a sprite shows. A trimmed frame records the size of the image it was cut
// from (original size) and how far its centre lies from that image's centre (offset). A rotated frame is
// stored turned a quarter clockwise in the texture, its rect keeping the unrotated width and height.
class SpriteFrame : public Ref {
public:
    // New autoreleased frames; null when the texture is missing.
    static SpriteFrame* create(const std::string& fileName, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    ~SpriteFrame() override;

    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    // The points of this engine are pixels of its textures, so the pixel forms equal the point forms.
    Rect getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    Vec2 getOffsetInPixels() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }
    Size getOriginalSizeInPixels() const { return _originalSize; }

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);

    // A new autoreleased frame on the same texture with the same geometry.
    SpriteFrame* clone() const;

private:
    Texture2D* _texture = nullptr; // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
