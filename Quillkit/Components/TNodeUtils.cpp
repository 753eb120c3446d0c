/*
 * Offers helpers around scene nodes: hit tests, scaling, tag search, backgrounds, pictures of
 * nodes, and ready-made labels and shapes. The nodeToSpriteFrame() overloads share one path: they
 * shift the node so that the wanted area starts at the origin, then renderNode() draws it into a
 * fresh texture that becomes a frame. That shift, and any scaling, stays on the node afterwards.
 * nodeToSprite() turns the resulting frame into a sprite flipped in Y, because a render texture
 * holds its bottom row first. Failure to make a texture or frame travels up as null.
 */
#include "Quillkit/Components/TNodeUtils.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/DrawNode.h"
#include "Engine/Render/FontDefinition.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LabelTTF.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TClippingNode.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TMetricUtils.h"
#include "Quillkit/Components/TRepeatView.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vexlo {

namespace {

// The lowest int leaves no room for a sibling to sort beneath a background. The same number serves
// as the background's tag.
constexpr int BACKGROUND_ORDER = std::numeric_limits<int>::min();
constexpr float SHAPE_LINE_WIDTH = 2.0f;

// The whole part of a length in pixels; 0 for what is not a positive finite length (the render texture
// then refuses it with a log line), and at most one past the largest texture, which it refuses as well.
int wholePixels(float length) {
    // 0.9 gives 0, 12.7 gives 12 and 20000 gives 16385. The negated comparison also catches NaN,
    // and the minimum is taken before the cast because converting a float too large for int is
    // undefined.
    constexpr float LIMIT = 16385.0f;
    if (!(length >= 1.0f)) {
        return 0;
    }
    return int(std::min(length, LIMIT));
}

// The node drawn with its own position, anchor and scale into a new w × h texture cleared to
// transparent black.
engine::RenderTexture* renderNode(engine::Node* node, float width, float height) {
    engine::RenderTexture* texture = engine::RenderTexture::create(wholePixels(width), wholePixels(height));
    if (!texture) {
        return nullptr;
    }
    // The visit has to stand between begin and end to land in this texture. The node is drawn
    // where it stands, so callers must first place it over the area from (0, 0) to the width and
    // height.
    texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    texture->visitNode(node);
    texture->end();
    return texture;
}

// No null test is needed in between, as renderTextureToSpriteFrame() answers null for a null
// texture.
engine::SpriteFrame* renderNodeToFrame(engine::Node* node, float width, float height) {
    return TNodeUtils::renderTextureToSpriteFrame(renderNode(node, width, height));
}

// The null test lets the nodeToSprite() overloads pass a failed rendering straight through.
engine::Sprite* flippedSpriteOf(engine::SpriteFrame* frame) {
    if (!frame) {
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (sprite) {
        sprite->setFlippedY(true);
    }
    return sprite;
}

// Only the texture and its rectangle go into the frame. A flip set on the sprite is lost, so this
// suits pictures that look the same upside down.
engine::SpriteFrame* frameOfSprite(engine::Sprite* sprite) {
    return sprite ? engine::SpriteFrame::createWithTexture(sprite->getTexture(), sprite->getTextureRect())
                  : nullptr;
}

// Replaces any anchor and position the background came with, including the centring done by
// createBgNodeWithFrame(). A sprite inside a clipping node keeps its centring, since only the
// outer node is moved. With a null background the node is left unchanged.
engine::Node* addBackground(engine::Node* node, engine::Node* background) {
    if (!background) {
        return nullptr;
    }
    background->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    background->setPosition(engine::Vec2::ZERO);
    node->addChild(background, BACKGROUND_ORDER, BACKGROUND_ORDER);
    return background;
}

// Answers the test as well as asserting it, so a caller can still leave early if execution goes on
// past the assertion.
bool requireNode(const void* node, const char* function) {
    ENGINE_ASSERT(node, function);
    return node != nullptr;
}

} // namespace

// Hit tests, spaces, scaling, tree search ---------------------------------------------------------------

bool TNodeUtils::nodeContainsPoint(const engine::Node* node, const engine::Vec2& worldPoint) {
    return nodeContainsPoint(node, worldPoint, engine::Size::ZERO);
}

bool TNodeUtils::nodeContainsPoint(const engine::Node* node, const engine::Vec2& worldPoint,
                                   const engine::Size& margin) {
    if (!requireNode(node, "TNodeUtils::nodeContainsPoint() - Null node.")) {
        return false;
    }
    engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Size& size = node->getContentSize();
    // The margin is the total added per axis, half on either side: a width of 100 with a margin of
    // 20 accepts x from -10 to 110. The test runs in the node's own space, so a node scaled by 2
    // has its margin scaled as well.
    engine::Rect box(-margin.width / 2.0f, -margin.height / 2.0f, size.width + margin.width,
                     size.height + margin.height);
    return box.containsPoint(local);
}

engine::Vec2 TNodeUtils::convertPtBetweenNodeSpaces(const engine::Node* from, const engine::Node* to,
                                                    const engine::Vec2& point) {
    if (!requireNode(from, "TNodeUtils::convertPtBetweenNodeSpaces() - Null node.") ||
        !requireNode(to, "TNodeUtils::convertPtBetweenNodeSpaces() - Null node.")) {
        return point;
    }
    // Going through world space means neither node has to be an ancestor of the other.
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

// Sets the scale from the content size, replacing the old scale instead of multiplying it. Content
// of 50 × 20 fitted to 100 × 100 gets scales 2 and 5. An axis without content size keeps its
// scale, which avoids a division by zero.
void TNodeUtils::scaleToFit(engine::Node* node, const engine::Size& size) {
    if (!requireNode(node, "TNodeUtils::scaleToFit() - Null node.")) {
        return;
    }
    const engine::Size& content = node->getContentSize();
    if (content.width != 0.0f) {
        node->setScaleX(size.width / content.width);
    }
    if (content.height != 0.0f) {
        node->setScaleY(size.height / content.height);
    }
}

namespace {

// The uniform scale from the axes that have a content size; the scale stays when neither has one.
template <typename Choose>
void scaleUniformly(engine::Node* node, const engine::Size& size, Choose choose) {
    const engine::Size& content = node->getContentSize();
    std::vector<float> ratios;
    if (content.width != 0.0f) {
        ratios.push_back(size.width / content.width);
    }
    if (content.height != 0.0f) {
        ratios.push_back(size.height / content.height);
    }
    // The choice is needed only when both axes gave a ratio; with one, that ratio scales the whole
    // node.
    if (!ratios.empty()) {
        node->setScale(ratios.size() == 1 ? ratios[0] : choose(ratios[0], ratios[1]));
    }
}

} // namespace

// The smaller ratio keeps the whole node inside the size: 50 × 20 in 100 × 100 has ratios 2 and 5,
// takes 2 and becomes 100 × 40.
void TNodeUtils::scaleToFitKeepRatio(engine::Node* node, const engine::Size& size) {
    if (requireNode(node, "TNodeUtils::scaleToFitKeepRatio() - Null node.")) {
        scaleUniformly(node, size, [](float a, float b) { return std::min(a, b); });
    }
}

// The larger ratio covers the size and may overflow it: 50 × 20 over 100 × 100 takes 5 and becomes
// 250 × 100.
void TNodeUtils::scaleToFitMaxKeepRatio(engine::Node* node, const engine::Size& size) {
    if (requireNode(node, "TNodeUtils::scaleToFitMaxKeepRatio() - Null node.")) {
        scaleUniformly(node, size, [](float a, float b) { return std::max(a, b); });
    }
}

// Starts at the parent, so the node's own tag is not considered, and the nearest match wins.
engine::Node* TNodeUtils::findAncestorByTag(const engine::Node* node, int tag) {
    for (engine::Node* ancestor = node ? node->getParent() : nullptr; ancestor;
         ancestor = ancestor->getParent()) {
        if (ancestor->getTag() == tag) {
            return ancestor;
        }
    }
    return nullptr;
}

// All direct children are compared before any is searched deeper, so a child beats a grandchild.
// Below that the search is depth first: a match deep under the first child is found before a
// shallower one under the second. The node itself is not compared.
engine::Node* TNodeUtils::findDescendantByTag(const engine::Node* node, int tag) {
    if (!node) {
        return nullptr;
    }
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == tag) {
            return child;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findDescendantByTag(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// Walks up from the node, which costs its depth instead of the size of the ancestor's subtree. A
// node is not its own ancestor.
bool TNodeUtils::checkIsAncestor(const engine::Node* ancestor, const engine::Node* node) {
    if (!ancestor || !node) {
        return false;
    }
    for (const engine::Node* parent = node->getParent(); parent; parent = parent->getParent()) {
        if (parent == ancestor) {
            return true;
        }
    }
    return false;
}

// Backgrounds -------------------------------------------------------------------------------------------

TLayerColor* TNodeUtils::createBgNodeWithColor(const engine::Color4B& color, const engine::Size& size) {
    TLayerColor* background = TLayerColor::create(color, size.width, size.height);
    if (background) {
        background->setContentSize(size);
    }
    return background;
}

engine::Node* TNodeUtils::createBgNodeWithFrame(engine::SpriteFrame* frame, const engine::Size& size,
                                                bool scale, bool clip) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        return nullptr;
    }
    // The centre is set before the branches because every successful result relies on it, inside
    // the clipping node too.
    sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    if (!scale) {
        return sprite;
    }
    // Without clipping the axes are scaled separately, so the picture fills the size but may be
    // distorted.
    if (!clip) {
        scaleToFit(sprite, size);
        return sprite;
    }
    TClippingNode* clipping = TClippingNode::create();
    if (!clipping) {
        return nullptr;
    }
    // The clipping node takes the requested size while the sprite covers it with its proportions
    // kept. A 50 × 50 frame for 100 × 40 is scaled by 2 to 100 × 100 and, being centred, reaches
    // 30 beyond the top and the bottom.
    clipping->setContentSize(size);
    scaleToFitMaxKeepRatio(sprite, size);
    clipping->addChild(sprite);
    return clipping;
}

TRepeatView* TNodeUtils::createBgNodeWithPattern(engine::SpriteFrame* frame, const engine::Size& size) {
    TRepeatView* view = TRepeatView::create(frame);
    if (view) {
        view->setContentSize(size);
    }
    return view;
}

// The background takes the node's content size at this moment; nothing here resizes it when the
// node changes later. The answer is the added background, not the node. The frame and pattern
// forms work the same way.
engine::Node* TNodeUtils::addNodeBgWithColor(engine::Node* node, const engine::Color4B& color) {
    if (!requireNode(node, "TNodeUtils::addNodeBgWithColor() - Null node.")) {
        return nullptr;
    }
    return addBackground(node, createBgNodeWithColor(color, node->getContentSize()));
}

engine::Node* TNodeUtils::addNodeBgWithFrame(engine::Node* node, engine::SpriteFrame* frame, bool scale,
                                             bool clip) {
    if (!requireNode(node, "TNodeUtils::addNodeBgWithFrame() - Null node.")) {
        return nullptr;
    }
    return addBackground(node, createBgNodeWithFrame(frame, node->getContentSize(), scale, clip));
}

engine::Node* TNodeUtils::addNodeBgWithPattern(engine::Node* node, engine::SpriteFrame* frame) {
    if (!requireNode(node, "TNodeUtils::addNodeBgWithPattern() - Null node.")) {
        return nullptr;
    }
    return addBackground(node, createBgNodeWithPattern(frame, node->getContentSize()));
}

// Render-to-texture -------------------------------------------------------------------------------------

engine::SpriteFrame* TNodeUtils::nodeToSpriteFrame(engine::Node* node) {
    if (!requireNode(node, "TNodeUtils::nodeToSpriteFrame() - Null node.")) {
        return nullptr;
    }
    engine::Rect box = node->getBoundingBox();
    if (!box.origin.isZero()) {
        // Moves the lower-left corner of the bounding box to the origin, where the texture starts.
        // A node at (50, 10) whose box starts at (30, -5) goes to (20, 15).
        node->setPosition(node->getPosition() - box.origin);
    }
    return renderNodeToFrame(node, box.size.width, box.size.height);
}

engine::SpriteFrame* TNodeUtils::nodeToSpriteFrame(engine::Node* node, const engine::Size& size) {
    if (!requireNode(node, "TNodeUtils::nodeToSpriteFrame() - Null node.")) {
        return nullptr;
    }
    engine::Rect box = node->getBoundingBox();
    // A box without width or height cannot be scaled to a size.
    if (box.size.width == 0.0f || box.size.height == 0.0f) {
        engine::log("TNodeUtils::nodeToSpriteFrame: the node's box is empty");
        return nullptr;
    }
    engine::Vec2 position = node->getPosition();
    // The box already includes the current scale, so the ratio multiplies it. Content 50 wide at
    // scale 2 has a box of 100; asked for 200, the node gets 200 / 100 × 2 = 4.
    node->setScaleX(size.width / box.size.width * node->getScaleX());
    node->setScaleY(size.height / box.size.height * node->getScaleY());
    // Scaling moves the box's corner whenever the anchor is not at that corner, so the box must be
    // read again before the shift.
    box = node->getBoundingBox();
    node->setPosition(position - box.origin);
    return renderNodeToFrame(node, box.size.width, box.size.height);
}

engine::SpriteFrame* TNodeUtils::nodeToSpriteFrame(engine::Node* node, float scale) {
    if (!requireNode(node, "TNodeUtils::nodeToSpriteFrame() - Null node.")) {
        return nullptr;
    }
    const engine::Size& content = node->getContentSize();
    // The factor applies to the unscaled content size, so a scale already on the node does not add
    // to it: content 50 wide at scale 3 with a factor of 2 gives a picture 100 wide.
    return nodeToSpriteFrame(node, engine::Size(content.width * scale, content.height * scale));
}

engine::SpriteFrame* TNodeUtils::nodeToSpriteFrame(engine::Node* node, const Inset& inset) {
    if (!requireNode(node, "TNodeUtils::nodeToSpriteFrame() - Null node.")) {
        return nullptr;
    }
    engine::Rect box = node->getBoundingBox();
    // A box of 100 × 80 with left 10, right 20, top 5 and bottom 15 leaves 70 × 60. Negative
    // insets enlarge the picture instead, with transparent space around the node.
    engine::Size size(box.size.width - (inset.left + inset.right),
                      box.size.height - (inset.top + inset.bottom));
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return nullptr;
    }
    // Shifting by the left and bottom insets as well pushes those strips below zero, outside the
    // texture; the reduced size cuts the right and top ones.
    node->setPosition(node->getPosition() - box.origin - engine::Vec2(inset.left, inset.bottom));
    return renderNodeToFrame(node, size.width, size.height);
}

engine::SpriteFrame* TNodeUtils::nodeToSpriteFrame(engine::Node* node, const engine::Rect& rect) {
    if (!requireNode(node, "TNodeUtils::nodeToSpriteFrame() - Null node.")) {
        return nullptr;
    }
    if (rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        return nullptr;
    }
    engine::Rect box = node->getBoundingBox();
    // The rectangle is measured from the box's lower-left corner, not in the parent's coordinates.
    // Parts of it beyond the node stay transparent.
    node->setPosition(node->getPosition() - box.origin - rect.origin);
    return renderNodeToFrame(node, rect.size.width, rect.size.height);
}

// Like the overloads below, takes the frame from the matching nodeToSpriteFrame() and sets it
// upright, so the effects on the node are the same.
engine::Sprite* TNodeUtils::nodeToSprite(engine::Node* node) {
    return flippedSpriteOf(nodeToSpriteFrame(node));
}

engine::Sprite* TNodeUtils::nodeToSprite(engine::Node* node, const engine::Size& size) {
    return flippedSpriteOf(nodeToSpriteFrame(node, size));
}

engine::Sprite* TNodeUtils::nodeToSprite(engine::Node* node, float scale) {
    return flippedSpriteOf(nodeToSpriteFrame(node, scale));
}

engine::Sprite* TNodeUtils::nodeToSprite(engine::Node* node, const Inset& inset) {
    return flippedSpriteOf(nodeToSpriteFrame(node, inset));
}

engine::Sprite* TNodeUtils::nodeToSprite(engine::Node* node, const engine::Rect& rect) {
    return flippedSpriteOf(nodeToSpriteFrame(node, rect));
}

engine::SpriteFrame* TNodeUtils::scaleFrame(engine::SpriteFrame* frame, const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        return nullptr;
    }
    const engine::Size& content = sprite->getContentSize();
    // Written as negated comparisons so that NaN is refused along with zero, before either is used
    // as a divisor.
    if (!(content.width > 0.0f) || !(content.height > 0.0f)) {
        return nullptr;
    }
    // The whole-pixel size is fixed first and used for position and scale too, so the picture
    // fills the texture exactly: a width of 33.7 becomes 33 throughout. A side below 1 becomes 0,
    // which ends in null.
    const int width = wholePixels(size.width);
    const int height = wholePixels(size.height);
    sprite->setPosition(float(width) / 2.0f, float(height) / 2.0f);
    sprite->setScaleX(float(width) / content.width);
    sprite->setScaleY(float(height) / content.height);
    // Flipping before the drawing cancels the reversed row order of the render texture, so the new
    // frame stands the same way up as the given one.
    sprite->setFlippedY(true);
    return renderNodeToFrame(sprite, float(width), float(height));
}

engine::SpriteFrame* TNodeUtils::scaleFrame(engine::SpriteFrame* frame, float scale) {
    if (!frame) {
        return nullptr;
    }
    // Works from the frame's size in pixels: 64 × 32 with a factor of 0.5 asks for 32 × 16.
    const engine::Size& pixels = frame->getRectInPixels().size;
    return scaleFrame(frame, engine::Size(pixels.width * scale, pixels.height * scale));
}

engine::SpriteFrame* TNodeUtils::captureScreen(const engine::Rect& rect) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    engine::Rect area = rect;
    // A zero rectangle stands for the rendering target. If that has an empty side, only its size
    // is replaced and its origin is kept.
    if (area == engine::Rect::ZERO) {
        area = getRenderingTargetRect();
        if (area.size.width == 0.0f || area.size.height == 0.0f) {
            area.size = getRenderingSize();
        }
    }
    // An area that starts at the origin needs one pass, with no copy of the whole window in
    // between.
    if (area.origin.isZero()) {
        return nodeToSpriteFrame(scene, area);
    }
    // The whole window first, then the part of it; a fresh texture is cleared, as nothing drawn before
    // is kept in it.
    engine::Size window = director->getWinSizeInPixels();
    engine::RenderTexture* screen = renderNode(scene, window.width, window.height);
    if (!screen) {
        return nullptr;
    }
    // The flip sets the window picture upright, so the second drawing yields a frame with the same
    // row order as the direct path above.
    engine::Sprite* sprite = renderTextureToSprite(screen, true);
    if (!sprite) {
        return nullptr;
    }
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // For an area at (100, 50) the sprite goes to (-100, -50), which brings the area's corner to
    // the texture's origin; the texture's size cuts off the rest.
    sprite->setPosition(engine::Vec2::ZERO - area.origin);
    return renderNodeToFrame(sprite, area.size.width, area.size.height);
}

// Pass true for a picture that must appear upright; false is enough where top and bottom look
// alike, as in the square shapes below.
engine::Sprite* TNodeUtils::renderTextureToSprite(engine::RenderTexture* renderTexture, bool flip) {
    if (!renderTexture) {
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::createWithTexture(renderTexture->getTexture());
    if (sprite) {
        sprite->setFlippedY(flip);
    }
    return sprite;
}

engine::SpriteFrame* TNodeUtils::renderTextureToSpriteFrame(engine::RenderTexture* renderTexture) {
    if (!renderTexture || !renderTexture->getTexture()) {
        return nullptr;
    }
    engine::Texture2D* texture = renderTexture->getTexture();
    // The rectangle spans the full texture in pixels, so its size is the truncated one from
    // wholePixels(), not the length first asked for.
    return engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSizeInPixels()));
}

// Creation ----------------------------------------------------------------------------------------------

engine::Node* TNodeUtils::createEmptyNode(const engine::Size& size) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    return node;
}

engine::Label* TNodeUtils::createLabelWithTTF(const TString* text, const char* fontFile, float fontSize,
                                              const engine::Color4B& color, const engine::Size& box,
                                              engine::TextHAlignment hAlignment,
                                              engine::TextVAlignment vAlignment) {
    engine::Label* label =
        engine::Label::createWithTTF("", fontFile ? fontFile : "", fontSize, box, hAlignment, vAlignment);
    if (!label) {
        return nullptr;
    }
    label->setTextColor(color);
    // A null text shows as an empty label.
    label->setString(text ? text->getStdString() : std::string());
    return label;
}

engine::LabelTTF* TNodeUtils::createLabelTTF(const TString* text, const char* fontFile, float fontSize,
                                             const engine::Color4B& color, const engine::Size& box,
                                             engine::TextHAlignment hAlignment,
                                             engine::TextVAlignment vAlignment) {
    engine::FontDefinition definition;
    definition.fontName = fontFile ? fontFile : "";
    // The fraction is dropped: 24.8 becomes 24.
    definition.fontSize = int(fontSize);
    definition.fontFillColor = engine::Color3B(color.r, color.g, color.b);
    definition.alignment = hAlignment;
    definition.vertAlignment = vAlignment;
    definition.dimensions = box;
    engine::LabelTTF* label =
        engine::LabelTTF::createWithFontDefinition(text ? text->getStdString() : std::string(), definition);
    if (label) {
        // The fill colour has no alpha channel, so the colour's alpha is applied as the label's
        // opacity.
        label->setOpacity(color.a);
    }
    return label;
}

engine::Sprite* TNodeUtils::createCircleSprite(float radius, const engine::Color4B& color) {
    engine::DrawNode* shape = engine::DrawNode::create(SHAPE_LINE_WIDTH);
    // The content size gives the shape a bounding box, from which nodeToSprite() takes the
    // texture's size. A radius of 8.3 makes a box of 16.6 and a texture 16 pixels wide.
    shape->setContentSize(engine::Size(2.0f * radius, 2.0f * radius));
    shape->drawDot(engine::Vec2(radius, radius), radius, engine::Color4F(color));
    return nodeToSprite(shape);
}

engine::Sprite* TNodeUtils::createSquareSprite(const engine::Size& size, const engine::Color4B& color) {
    engine::RenderTexture* texture =
        engine::RenderTexture::create(wholePixels(size.width), wholePixels(size.height));
    if (!texture) {
        return nullptr;
    }
    const engine::Color4F clear(color);
    // Clearing to the colour fills the square, so no shape has to be drawn. A uniform picture
    // needs no flip either.
    texture->clear(clear.r, clear.g, clear.b, clear.a);
    return renderTextureToSprite(texture, false);
}

engine::Sprite* TNodeUtils::createRoundedSquareSprite(const engine::Size& size, const engine::Color4B& fill,
                                                      const engine::Color4B& border, float radius,
                                                      int segments) {
    // A negative count becomes 0, as converting it to unsigned would ask for a huge array.
    const unsigned int perCorner = segments > 0 ? unsigned(segments) : 0u;
    std::vector<engine::Vec2> points(std::size_t(perCorner) * 4 + 1);
    TMetricUtils::createRoundedRectPts(points, size, radius, perCorner);
    engine::DrawNode* shape = engine::DrawNode::create(SHAPE_LINE_WIDTH);
    shape->setContentSize(size);
    // renderNode() does not shift the shape, so its anchor must be at the lower left for the
    // outline to start at the texture's origin.
    shape->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // Leaves out the last point, which only repeats the first: with 8 segments 33 points are
    // computed and 32 are drawn.
    shape->drawPolygon(points.data(), int(perCorner * 4), engine::Color4F(fill), 0.0f,
                       engine::Color4F(border));
    // All four corners share one radius, so the shape looks the same upside down and goes without
    // a flip.
    return renderTextureToSprite(renderNode(shape, size.width, size.height), false);
}

engine::SpriteFrame* TNodeUtils::createCircleFrame(float radius, const engine::Color4B& color) {
    // The sprite's flip does not reach the frame, which makes no difference to a circle.
    return frameOfSprite(createCircleSprite(radius, color));
}

engine::SpriteFrame* TNodeUtils::createSquareFrame(const engine::Size& size, const engine::Color4B& color) {
    return frameOfSprite(createSquareSprite(size, color));
}

engine::SpriteFrame* TNodeUtils::createRoundedSquareFrame(const engine::Size& size,
                                                          const engine::Color4B& fill,
                                                          const engine::Color4B& border, float radius,
                                                          int segments) {
    return frameOfSprite(createRoundedSquareSprite(size, fill, border, radius, segments));
}

engine::Node* TNodeUtils::combineNodes(engine::Node* a, engine::Node* b) {
    if (!requireNode(a, "TNodeUtils::combineNodes() - Null node.") ||
        !requireNode(b, "TNodeUtils::combineNodes() - Null node.")) {
        return nullptr;
    }
    engine::Node* combined = engine::Node::create();
    for (engine::Node* node : {a, b}) {
        // Leaving its old parent may drop the last reference to the node; this one keeps it alive
        // until the new parent holds it.
        engine::RetainedPtr<engine::Node> protector(node);
        // Kept as they are, running actions and timers included: the node only changes hands.
        node->removeFromParentAndCleanup(false);
        combined->addChild(node);
    }
    engine::Rect boxA = a->getBoundingBox();
    engine::Rect boxB = b->getBoundingBox();
    // The larger extent is taken per axis: boxes of 100 × 20 and 60 × 50 give a combined size of
    // 100 × 50.
    combined->setContentSize(engine::Size(std::max(boxA.size.width, boxB.size.width),
                                          std::max(boxA.size.height, boxB.size.height)));
    // Both boxes are brought to the origin, so the nodes share their lower-left corner whatever
    // their anchors, and their former offset from each other is lost.
    a->setPosition(a->getPosition() - boxA.origin);
    b->setPosition(b->getPosition() - boxB.origin);
    return combined;
}

} // namespace vexlo
