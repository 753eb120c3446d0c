/*
 * Cuts a sprite frame into a three-by-three grid and draws it as up to nine textured quads.
 * Creation from a frame, a name or a file ends in setSpriteFrame, which retains the frame, picks a
 * blend function and resets the insets and the node's size. The single-edge inset setters end in
 * setCapInsets, which keeps the centre slice inside the frame. No geometry is kept between draws:
 * draw() calls buildQuads() afresh, so a change of size, insets or colour shows at the next draw.
 */
#include "Engine/Render/Scale9Sprite.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/TrianglesCommand.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return initAutoreleased(new Scale9Sprite(), [](Scale9Sprite& sprite) { return sprite.init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& rect, const Rect& capInsets) {
    return initAutoreleased(new Scale9Sprite(), [&](Scale9Sprite& sprite) {
        return sprite.initWithFile(fileName, rect, capInsets);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return initAutoreleased(new Scale9Sprite(), [&](Scale9Sprite& sprite) {
        return sprite.initWithSpriteFrame(frame, capInsets);
    });
}

// The name is resolved once, here: the sprite keeps the frame, not the name. An unknown name is
// logged and gives null.
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    releaseAndClear(_frame);
}

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// Null is refused here, before init(), because setSpriteFrame would ignore it silently and leave a
// sprite that draws nothing.
bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("Scale9Sprite: a nine-slice sprite needs a frame");
        return false;
    }
    if (!init()) {
        return false;
    }
    setSpriteFrame(frame, capInsets);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& fileName, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return false;
    }
    // A rect without a positive width and height, such as the default Rect::ZERO, selects the
    // whole texture.
    Rect frameRect =
        rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2::ZERO, texture->getContentSize());
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, frameRect), capInsets);
}

// Null leaves the sprite as it was. Any other frame also sets the node back to that frame's size,
// so a caller that swaps frames on a stretched sprite must resize it afterwards.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        return;
    }
    assignRetained(_frame, frame);
    // A blend function given through setBlendFunc survives a change of frame; otherwise it follows
    // the texture's alpha. A frame without a texture gets the premultiplied one.
    if (!_blendFuncSet) {
        Texture2D* texture = frame->getTexture();
        _blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                                  : BlendFunc::ALPHA_PREMULTIPLIED;
    }
    // Must come before setCapInsets, which measures the insets against this size.
    _originalSize = frame->getRect().size;
    setCapInsets(capInsets);
    setContentSize(_originalSize);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Size& size = _originalSize;
    // For a 30 by 60 frame the default centre slice is (10, 20, 10, 20).
    if (capInsets.equals(Rect::ZERO)) {
        _capInsets = Rect(size.width / 3.0f, size.height / 3.0f, size.width / 3.0f, size.height / 3.0f);
        return;
    }
    // Insets beyond the frame are cut to it.
    float left = std::clamp(capInsets.origin.x, 0.0f, size.width);
    float top = std::clamp(capInsets.origin.y, 0.0f, size.height);
    // The size is bounded by the room left after the origin: in a frame 30 wide, x 25 and width 10
    // become x 25 and width 5. Cutting the origin first also keeps this upper bound from going
    // below 0, as std::clamp needs.
    float width = std::clamp(capInsets.size.width, 0.0f, size.width - left);
    float height = std::clamp(capInsets.size.height, 0.0f, size.height - top);
    _capInsets = Rect(left, top, width, height);
}

// The right and bottom insets are not stored but are what the centre slice leaves over: with a
// frame 30 wide and a centre from 10 to 20, the right inset is 10.
float Scale9Sprite::getInsetRight() const {
    return _originalSize.width - _capInsets.getMaxX();
}

float Scale9Sprite::getInsetBottom() const {
    return _originalSize.height - _capInsets.getMaxY();
}

// Turns four edge distances into a centre slice. If opposite edges overlap, the first one wins: in
// a frame 30 wide with a right inset of 10, a left inset of 25 gives a width of -5, which is cut
// to 0, and the right inset then reads 5.
void Scale9Sprite::insetsFromEdges(float left, float top, float right, float bottom) {
    setCapInsets(Rect(left, top, _originalSize.width - left - right, _originalSize.height - top - bottom));
}

void Scale9Sprite::setInsetLeft(float inset) {
    insetsFromEdges(inset, getInsetTop(), getInsetRight(), getInsetBottom());
}

void Scale9Sprite::setInsetTop(float inset) {
    insetsFromEdges(getInsetLeft(), inset, getInsetRight(), getInsetBottom());
}

void Scale9Sprite::setInsetRight(float inset) {
    insetsFromEdges(getInsetLeft(), getInsetTop(), inset, getInsetBottom());
}

void Scale9Sprite::setInsetBottom(float inset) {
    insetsFromEdges(getInsetLeft(), getInsetTop(), getInsetRight(), inset);
}

// Lays the same grid out twice, in the frame and in node space, and pairs the cells. Without a
// frame, or a texture that has pixels, the result is empty.
std::vector<V2F_C4B_T2F_Quad> Scale9Sprite::buildQuads() const {
    std::vector<V2F_C4B_T2F_Quad> quads;
    if (!_frame || !_frame->getTexture()) {
        return quads;
    }
    Texture2D* texture = _frame->getTexture();
    const float atlasWidth = float(texture->getPixelsWide());
    const float atlasHeight = float(texture->getPixelsHigh());
    if (atlasWidth <= 0 || atlasHeight <= 0) {
        return quads;
    }
    const Rect& frameRect = _frame->getRect();
    const bool rotated = _frame->isRotated();

    // Slice edges in the frame, from its top-left corner: x0 < x1 < x2 < x3 and y0 < y1 < y2 < y3 (down).
    const float sourceX[4] = {0.0f, _capInsets.getMinX(), _capInsets.getMaxX(), _originalSize.width};
    const float sourceY[4] = {0.0f, _capInsets.getMinY(), _capInsets.getMaxY(), _originalSize.height};

    // Target edges in node space, from the bottom-left corner (y up).
    const Size& size = getContentSize();
    float left = sourceX[1];
    float right = sourceX[3] - sourceX[2];
    float top = sourceY[1];
    float bottom = sourceY[3] - sourceY[2];
    // Corners wider than the node shrink in proportion: insets of 10 and 10 in a node 10 wide give
    // a factor of 0.5 and target edges 0, 5, 5, 10, so the centre column has no width and is
    // skipped below. The second test avoids dividing by zero.
    float horizontalFit = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    float verticalFit = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    const float targetX[4] = {0.0f, left * horizontalFit, size.width - right * horizontalFit, size.width};
    // Listed from the top down although y points up, so that index 0 is the top row here and in
    // sourceY.
    const float targetY[4] = {size.height, size.height - top * verticalFit, bottom * verticalFit, 0.0f};

    // The texture coordinate of a point (x, y) of the frame, y down from its top edge.
    auto texCoord = [&](float x, float y) -> Tex2F {
        // A 30 by 20 frame stored at (100, 50) has its top-left corner at texel (120, 50) and its
        // bottom-right corner at (100, 80).
        if (rotated) {
            // Stored a quarter turn clockwise: the frame's x runs down the texture, its y runs leftwards.
            return {(frameRect.origin.x + frameRect.size.height - y) / atlasWidth,
                    (frameRect.origin.y + x) / atlasHeight};
        }
        return {(frameRect.origin.x + x) / atlasWidth, (frameRect.origin.y + y) / atlasHeight};
    };

    const Color3B& tint = getDisplayedColor();
    std::uint8_t opacity = getDisplayedOpacity();
    Color4B color(tint, opacity);
    // Premultiplied texels need a premultiplied tint, or a fading sprite would stay too bright. A
    // channel of 200 at opacity 128 becomes 100.
    if (texture->hasPremultipliedAlpha()) {
        color = Color4B(static_cast<std::uint8_t>(tint.r * opacity / 255),
                        static_cast<std::uint8_t>(tint.g * opacity / 255),
                        static_cast<std::uint8_t>(tint.b * opacity / 255), opacity);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A cell needs area on both sides. The last difference is taken the other way round
            // because targetY falls as the row grows.
            if (sourceX[column + 1] - sourceX[column] <= 0 || sourceY[row + 1] - sourceY[row] <= 0 ||
                targetX[column + 1] - targetX[column] <= 0 || targetY[row] - targetY[row + 1] <= 0) {
                continue;
            }
            V2F_C4B_T2F_Quad quad;
            quad.tl = {Vec2(targetX[column], targetY[row]), color, texCoord(sourceX[column], sourceY[row])};
            quad.tr = {Vec2(targetX[column + 1], targetY[row]), color,
                       texCoord(sourceX[column + 1], sourceY[row])};
            quad.bl = {Vec2(targetX[column], targetY[row + 1]), color,
                       texCoord(sourceX[column], sourceY[row + 1])};
            quad.br = {Vec2(targetX[column + 1], targetY[row + 1]), color,
                       texCoord(sourceX[column + 1], sourceY[row + 1])};
            quads.push_back(quad);
        }
    }
    return quads;
}

void Scale9Sprite::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)flags;
    std::vector<V2F_C4B_T2F_Quad> quads = buildQuads();
    // Past this point the frame and its texture exist, since buildQuads() gives nothing without
    // them.
    if (quads.empty()) {
        return;
    }
    std::vector<V2F_C4B_T2F> triangles;
    triangles.reserve(quads.size() * 6);
    for (const V2F_C4B_T2F_Quad& quad : quads) {
        // The transform goes in with the vertices here; the queued command is given none.
        TrianglesCommand::appendQuad(quad, transform, triangles);
    }
    TrianglesCommand::queue(queue, getGlobalZOrder(), std::move(triangles), _frame->getTexture(), _blendFunc,
                            nullptr, this);
}

} // namespace engine
