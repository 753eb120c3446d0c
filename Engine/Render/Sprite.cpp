/*
 * Keeps a textured quad ready to draw: the geometry and colour setters store their value and
 * recompute the parts of _quad that depend on it, so drawing only has to transform finished
 * corners. Creation from a file, a texture or a frame funnels into the three-argument
 * initWithTexture, which sets the texture before the rectangle. Positions, texture coordinates and
 * colours have separate update steps that share _rect, the flip flags and _texture. The result
 * reaches the render queue through draw, or through appendTriangles when a batch node collects it.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/TrianglesCommand.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() {
    return initAutoreleased(new Sprite(), [](Sprite& sprite) { return sprite.init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return initAutoreleased(new Sprite(), [&](Sprite& sprite) { return sprite.initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return initAutoreleased(new Sprite(),
                            [&](Sprite& sprite) { return sprite.initWithFile(fileName, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return initAutoreleased(new Sprite(), [&](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return initAutoreleased(new Sprite(),
                            [&](Sprite& sprite) { return sprite.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return initAutoreleased(new Sprite(), [&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return initAutoreleased(new Sprite(),
                            [&](Sprite& sprite) { return sprite.initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() {
    releaseAndClear(_texture);
    releaseAndClear(_shaderProgram);
}

// Uses the three-argument overload because that one accepts a null texture, while the one-argument
// form rejects it. With the zero rectangle, appendTriangles adds nothing until a rectangle with a
// size is set.
bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: initWithTexture needs a texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

// The other init functions end here. setTexture and setTextureRect are virtual, so a subclass's
// overrides already run during initialisation.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The flips and the offset are reset before setTextureRect builds the corners from them;
    // values left from an earlier initialisation would mirror or shift the new quad.
    _flippedX = false;
    _flippedY = false;
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    _blendFuncSet = false;
    // The texture has to come first: updateQuadTextureCoords divides by its size and returns early
    // without one.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: initWithSpriteFrame needs a frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    // Up to here the frame was treated as untrimmed, with the rectangle's size as content size.
    // This call applies its offset and original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// A texture that cannot be loaded fails here, before Node::init has run.
bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, rect, false);
}

// Recomputes the colours because the new texture may differ in premultiplied alpha. Texture
// coordinates are not touched, so a texture of another size needs a setTextureRect call
// afterwards, as in setSpriteFrame and SpriteBatchNode::setTexture.
void Sprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    updateBlendFunc();
    updateQuadColor();
}

// _opacityModifyRGB follows the texture on each call, so a value given to setOpacityModifyRGB
// lasts only until the next setTexture. A blend function chosen through setBlendFunc is kept.
void Sprite::updateBlendFunc() {
    _opacityModifyRGB = _texture ? _texture->hasPremultipliedAlpha() : false;
    if (!_blendFuncSet) {
        _blendFunc = _opacityModifyRGB ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The rectangle, its rotation and the content size must be stored before the updates, which read
// them.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateQuadTextureCoords();
    updateQuadColor();
}

void Sprite::updateQuadPositions() {
    Vec2 relativeOffset = _unflippedOffsetPositionFromCenter;
    if (_flippedX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (_flippedY) {
        relativeOffset.y = -relativeOffset.y;
    }
    const Size& content = getContentSize();
    // Centres the rectangle in the content box, then shifts it. A 60 x 40 rectangle from a 100 x
    // 80 image with offset (5, -10) starts at (5 + 20, -10 + 20) = (25, 10) and spans x 25 to 85.
    // Flipped in x it starts at -5 + 20 = 15 and spans 15 to 75, the exact mirror image.
    _offsetPosition.x = relativeOffset.x + (content.width - _rect.size.width) / 2.0f;
    _offsetPosition.y = relativeOffset.y + (content.height - _rect.size.height) / 2.0f;
    float x1 = _offsetPosition.x;
    float y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec2(x1, y1);
    _quad.br.vertices = Vec2(x2, y1);
    _quad.tl.vertices = Vec2(x1, y2);
    _quad.tr.vertices = Vec2(x2, y2);
}

void Sprite::updateQuadTextureCoords() {
    if (!_texture) {
        return;
    }
    float atlasWidth = float(_texture->getPixelsWide());
    float atlasHeight = float(_texture->getPixelsHigh());
    // Avoids dividing by zero; the previous coordinates stay in the quad.
    if (atlasWidth <= 0 || atlasHeight <= 0) {
        return;
    }
    const Rect& rect = _rect;
    if (_rectRotated) {
        // The rectangle is stored a quarter turn clockwise: its width runs down the texture.
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.height) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // The stored picture lies on its side, so a horizontal flip swaps the vertical coordinates
        // and a vertical flip the horizontal ones.
        if (_flippedX) {
            std::swap(top, bottom);
        }
        if (_flippedY) {
            std::swap(left, right);
        }
        // For a 60 x 40 rectangle at (10, 20) in a 200 x 100 texture, left is 0.05, right (10 +
        // 40) / 200 = 0.25, top 0.2 and bottom (20 + 60) / 100 = 0.8. The sprite's bottom edge
        // then runs from (0.05, 0.2) to (0.05, 0.8), down the left side of the stored area.
        _quad.bl.texCoords = {left, top};
        _quad.br.texCoords = {left, bottom};
        _quad.tl.texCoords = {right, top};
        _quad.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.width) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (_flippedX) {
            std::swap(left, right);
        }
        if (_flippedY) {
            std::swap(top, bottom);
        }
        // Node y grows upwards but the texture's vertical coordinate grows downwards, so the lower
        // corners take bottom.
        _quad.bl.texCoords = {left, bottom};
        _quad.br.texCoords = {right, bottom};
        _quad.tl.texCoords = {left, top};
        _quad.tr.texCoords = {right, top};
    }
}

void Sprite::updateQuadColor() {
    std::uint8_t opacity = getDisplayedOpacity();
    Color3B color = getQuadColor();
    Color4B vertexColor(color, opacity);
    if (_opacityModifyRGB) {
        // The product is computed as an int, so it does not overflow 8 bits, and the division
        // rounds down: 200 at opacity 128 gives 25600 / 255 = 100.
        vertexColor.r = static_cast<std::uint8_t>(color.r * opacity / 255);
        vertexColor.g = static_cast<std::uint8_t>(color.g * opacity / 255);
        vertexColor.b = static_cast<std::uint8_t>(color.b * opacity / 255);
    }
    _quad.bl.colors = vertexColor;
    _quad.br.colors = vertexColor;
    _quad.tl.colors = vertexColor;
    _quad.tr.colors = vertexColor;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // Stored before setTextureRect, which places the corners from it.
    _unflippedOffsetPositionFromCenter = frame->getOffset();
    // Skipping setTexture for an unchanged texture keeps a manually set _opacityModifyRGB while
    // frames of one texture are swapped.
    if (frame->getTexture() != _texture) {
        setTexture(frame->getTexture());
    }
    _rectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Passes on the unflipped offset, so applying the frame to a flipped sprite mirrors it once, not
// twice.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) {
        return nullptr;
    }
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter,
                                          getContentSize());
}

// Offset, rotation and original size are not compared; the same texture and rectangle are enough.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect);
}

// The positions change too, because a trimmed frame's offset is mirrored with the picture. With a
// zero offset only the texture coordinates differ.
void Sprite::setFlippedX(bool flipped) {
    if (_flippedX != flipped) {
        _flippedX = flipped;
        updateQuadPositions();
        updateQuadTextureCoords();
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY != flipped) {
        _flippedY = flipped;
        updateQuadPositions();
        updateQuadTextureCoords();
    }
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    assignRetained(_shaderProgram, program);
}

void Sprite::setOpacityModifyRGB(bool modify) {
    if (_opacityModifyRGB != modify) {
        _opacityModifyRGB = modify;
        updateQuadColor();
    }
}

// The base call goes first, since updateQuadColor reads the displayed values back from Node. The
// next three overrides keep the same order.
void Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    updateQuadColor();
}

void Sprite::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    updateQuadColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateQuadColor();
}

void Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    updateQuadColor();
}

// An empty rectangle adds no vertices; draw then hands an empty list to the queue call.
void Sprite::appendTriangles(const AffineTransform& transform, std::vector<V2F_C4B_T2F>& triangles) const {
    if (_rect.size.width <= 0 || _rect.size.height <= 0) {
        return;
    }
    TrianglesCommand::appendQuad(_quad, transform, triangles);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)flags;
    if (_batchNode) {
        return; // the batch node draws its sprites in one command
    }
    std::vector<V2F_C4B_T2F> triangles;
    appendTriangles(transform, triangles);
    TrianglesCommand::queue(queue, getGlobalZOrder(), std::move(triangles), _texture, _blendFunc,
                            _shaderProgram, this);
}

} // namespace engine
