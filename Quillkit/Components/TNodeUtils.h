#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Node.h"

namespace engine {
class Label;
class LabelTTF;
class Node;
class RenderTexture;
class Sprite;
class SpriteFrame;
} // namespace engine

namespace vexlo {

class Inset;
class TLayerColor;
class TRepeatView;
class TString;

// Helpers for every view: hit tests, spaces, scaling, tree searches, backgrounds, render-to-texture,
// labels and shape sprites. Every node, sprite and frame returned is autoreleased. A function that needs
// a node and is given null asserts and answers a safe value (false, null, nothing done).
//
// The render-to-texture functions move or scale the node they render so that it lands in the texture,
// and leave it so (callers rely on it). Their textures hold the picture bottom row first, so a frame of
// nodeToSpriteFrame needs the flipped sprite that nodeToSprite makes; scaleFrame's frames are upright.
class TNodeUtils {
public:
    // The world point, in the node's space, lies inside (0, 0, w, h), edges included.
    static bool nodeContainsPoint(const engine::Node* node, const engine::Vec2& worldPoint);
    // The same against the box grown by half the margin on each side.
    static bool nodeContainsPoint(const engine::Node* node, const engine::Vec2& worldPoint,
                                  const engine::Size& margin);
    // A point of `from`'s space in `to`'s space.
    static engine::Vec2 convertPtBetweenNodeSpaces(const engine::Node* from, const engine::Node* to,
                                                   const engine::Vec2& point);
    // Scales the node's content size to the size, each axis on its own (it may distort), or uniformly to
    // fit inside (KeepRatio) or to cover (MaxKeepRatio). An axis of zero content size keeps its scale.
    static void scaleToFit(engine::Node* node, const engine::Size& size);
    static void scaleToFitKeepRatio(engine::Node* node, const engine::Size& size);
    static void scaleToFitMaxKeepRatio(engine::Node* node, const engine::Size& size);
    // The nearest ancestor with the tag.
    static engine::Node* findAncestorByTag(const engine::Node* node, int tag);
    // The nearest ancestor of the type. The walk goes up the parent chain, so a node inside a scroll
    // view's inner container finds the views around the scroll view too.
    template <typename T>
    static T* findAncestorOfType(const engine::Node* node) {
        for (engine::Node* ancestor = node ? node->getParent() : nullptr; ancestor;
             ancestor = ancestor->getParent()) {
            if (T* found = dynamic_cast<T*>(ancestor)) {
                return found;
            }
        }
        return nullptr;
    }
    // The direct children first, then each child's subtree by the same rule.
    static engine::Node* findDescendantByTag(const engine::Node* node, int tag);
    // True when `ancestor` is the parent, grandparent, ... of `node` (a node is not its own ancestor).
    static bool checkIsAncestor(const engine::Node* ancestor, const engine::Node* node);

    // Backgrounds of a size. With `scale` a frame is stretched to the size; with `scale` and `clip` it
    // covers the size inside a clipping node that cuts off what sticks out. The sprite sits at the size's
    // centre.
    static TLayerColor* createBgNodeWithColor(const engine::Color4B& color, const engine::Size& size);
    static engine::Node* createBgNodeWithFrame(engine::SpriteFrame* frame, const engine::Size& size,
                                               bool scale, bool clip);
    static TRepeatView* createBgNodeWithPattern(engine::SpriteFrame* frame, const engine::Size& size);
    // The background of the node's size behind all its other children (local z-order and tag both the
    // smallest int), anchored and placed at (0, 0). Null when the background cannot be made.
    static engine::Node* addNodeBgWithColor(engine::Node* node, const engine::Color4B& color);
    // The frame is stretched to the node's size only when `scale` is true; callers that want a stretched
    // background pass true.
    static engine::Node* addNodeBgWithFrame(engine::Node* node, engine::SpriteFrame* frame, bool scale,
                                            bool clip);
    static engine::Node* addNodeBgWithPattern(engine::Node* node, engine::SpriteFrame* frame);

    // The node rendered into a texture of its bounding box, after moving it so that the box starts at
    // (0, 0). Null when the box is empty.
    static engine::SpriteFrame* nodeToSpriteFrame(engine::Node* node);
    // Scaled so that its box has the size first.
    static engine::SpriteFrame* nodeToSpriteFrame(engine::Node* node, const engine::Size& size);
    // Scaled by the factor: the size form with the content size times the factor.
    static engine::SpriteFrame* nodeToSpriteFrame(engine::Node* node, float scale);
    // Without the inset margins of its box; null when nothing is left.
    static engine::SpriteFrame* nodeToSpriteFrame(engine::Node* node, const Inset& inset);
    // The rectangle of its box (relative to the box's origin); null for an empty rectangle.
    static engine::SpriteFrame* nodeToSpriteFrame(engine::Node* node, const engine::Rect& rect);
    // Upright sprites of the frames above; null when the frame is.
    static engine::Sprite* nodeToSprite(engine::Node* node);
    static engine::Sprite* nodeToSprite(engine::Node* node, const engine::Size& size);
    static engine::Sprite* nodeToSprite(engine::Node* node, float scale);
    static engine::Sprite* nodeToSprite(engine::Node* node, const Inset& inset);
    static engine::Sprite* nodeToSprite(engine::Node* node, const engine::Rect& rect);
    // The frame drawn into a texture of the size (whole pixels), upright.
    static engine::SpriteFrame* scaleFrame(engine::SpriteFrame* frame, const engine::Size& size);
    static engine::SpriteFrame* scaleFrame(engine::SpriteFrame* frame, float scale);
    // The rectangle of the running scene; the zero rectangle stands for the rendering target rectangle
    // (or the rendering size when that has no size). Null without a running scene.
    static engine::SpriteFrame* captureScreen(const engine::Rect& rect);
    static engine::Sprite* renderTextureToSprite(engine::RenderTexture* renderTexture, bool flip);
    static engine::SpriteFrame* renderTextureToSpriteFrame(engine::RenderTexture* renderTexture);

    static engine::Node* createEmptyNode(const engine::Size& size);
    // A TrueType label of the text in the colour; a zero box sizes the label to its text.
    static engine::Label* createLabelWithTTF(const TString* text, const char* fontFile, float fontSize,
                                             const engine::Color4B& color, const engine::Size& box,
                                             engine::TextHAlignment hAlignment,
                                             engine::TextVAlignment vAlignment);
    // The older label from a font definition (whole font size); the colour's alpha is its opacity.
    static engine::LabelTTF* createLabelTTF(const TString* text, const char* fontFile, float fontSize,
                                            const engine::Color4B& color, const engine::Size& box,
                                            engine::TextHAlignment hAlignment,
                                            engine::TextVAlignment vAlignment);
    static engine::Sprite* createCircleSprite(float radius, const engine::Color4B& color);
    static engine::Sprite* createSquareSprite(const engine::Size& size, const engine::Color4B& color);
    // A rounded square filled with `fill`, its corners of `segments` points each.
    static engine::Sprite* createRoundedSquareSprite(const engine::Size& size, const engine::Color4B& fill,
                                                     const engine::Color4B& border, float radius,
                                                     int segments);
    static engine::SpriteFrame* createCircleFrame(float radius, const engine::Color4B& color);
    static engine::SpriteFrame* createSquareFrame(const engine::Size& size, const engine::Color4B& color);
    static engine::SpriteFrame* createRoundedSquareFrame(const engine::Size& size,
                                                         const engine::Color4B& fill,
                                                         const engine::Color4B& border, float radius,
                                                         int segments);
    // A new node holding both (taken from their parents, a first), as large as the larger of their boxes,
    // each moved so that its box starts at the new node's origin.
    static engine::Node* combineNodes(engine::Node* a, engine::Node* b);
};

} // namespace vexlo
