/*
 * Describes the part of a texture that a sprite shows, with the trimming and rotation data that
 * Sprite::setSpriteFrame reads. The creation functions and clone meet in the five-argument
 * createWithTexture, which initialises the frame and autoreleases it. Each frame retains its
 * texture.
 */
#include "Engine/Render/SpriteFrame.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

// A zero offset and an original size equal to the rectangle's make the frame untrimmed.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        // Deleted directly, because the frame has not been given to autorelease yet.
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: a frame needs a texture");
        return false;
    }
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    releaseAndClear(_texture);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

// Gives null if the texture was since set to null, as initWithTexture rejects that.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

} // namespace engine
