/*
 * Checks the static helpers of TNodeUtils by building small node trees, calling a helper and
 * reading back geometry, parent links or pixels. The nodes made here are autoreleased, so the
 * fixture's destructor drains the pool to let them go between tests. The first group looks at
 * positions, scales, sizes and null results. The group under the Pixels heading also draws results
 * into a NodeSnapshot and samples colours, and asks for a GL context before it does. Helpers that
 * render a node to a texture move or rescale that node as a side effect, and the expected values
 * cover this as well.
 */
#include "Quillkit/Components/TNodeUtils.h"

#include "Engine/Render/Label.h"
#include "Engine/Render/LabelTTF.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TClippingNode.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TScrollView.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace vexlo;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using testing_support::NearColor;
using NodeSnapshot = testing_support::RenderCapture;

const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
// What a snapshot holds where nothing was drawn; the tests compare it with a tolerance of 0.
const Color4B CLEAR(0, 0, 0, 0);

class TNodeUtilsTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so nodes and textures freed by
    // this drain go while _rig still exists.
    ~TNodeUtilsTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    // With the default anchor of zero the position is the node's lower left corner, which keeps
    // the expected coordinates in the tests simple sums.
    static Node* node(const Size& size, const Vec2& position = Vec2::ZERO, const Vec2& anchor = Vec2::ZERO) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        return node;
    }

    // Takes the whole texture as the frame's rectangle, so the frame's size equals the texture's
    // size.
    static engine::SpriteFrame* frameOf(engine::Texture2D* texture) {
        return engine::SpriteFrame::createWithTexture(texture,
                                                      Rect(engine::Vec2::ZERO, texture->getContentSize()));
    }
    static engine::SpriteFrame* solidFrame(int width, int height) {
        return frameOf(testing_support::makeSolidTexture(width, height, RED));
    }

    // The size given here is also what a capture of the whole screen has to return, 600 by 800.
    testing_support::RenderingTestRig _rig{Size(600, 800)};
};

TEST_F(TNodeUtilsTest, HitTestsInWorldSpaceWithMargins) {
    Node* parent = node(Size(500, 500), Vec2(100, 0));
    Node* child = node(Size(50, 30), Vec2(20, 40));
    parent->addChild(child);
    struct Case {
        Vec2 world;
        Size margin;
        bool inside;
    };
    // In world space the child covers x from 120 to 170 (100 + 20, then 50 wide) and y from 40 to
    // 70. A margin is the total added to a dimension, half on either side: with 20, x = 110 is
    // exactly 10 outside and still counts, while 109 does not. The edges themselves belong to the
    // node.
    const Case cases[] = {
        {{145, 55}, Size::ZERO, true},     {{170, 55}, Size::ZERO, true}, // on the right edge
        {{170.5f, 55}, Size::ZERO, false}, {{110, 55}, {20, 20}, true},   // 10 left of the node
        {{109, 55}, {20, 20}, false},                                     // 11 left
        {{145, 80}, {20, 20}, true},                                      // 10 above
    };
    for (const Case& c : cases) {
        // The point is streamed into the message because the cases share one line, and a failure
        // would not otherwise tell which one it was.
        EXPECT_EQ(TNodeUtils::nodeContainsPoint(child, c.world, c.margin), c.inside)
            << c.world.x << "," << c.world.y;
    }
    // Leaves the margin out and hits the lower left corner exactly, so the near edges count as
    // inside too.
    EXPECT_TRUE(TNodeUtils::nodeContainsPoint(child, Vec2(120, 40)));
    // The point is given in the child's space and comes back in the parent's: (1, 2) plus the
    // child's position (20, 40).
    EXPECT_EQ(TNodeUtils::convertPtBetweenNodeSpaces(child, parent, Vec2(1, 2)), Vec2(21, 42));
}

TEST_F(TNodeUtilsTest, ScalingToASize) {
    Node* subject = node(Size(200, 50));
    // The axes are scaled independently: 100 / 200 = 0.5 across and 100 / 50 = 2 up.
    TNodeUtils::scaleToFit(subject, Size(100, 100));
    EXPECT_EQ(subject->getScaleX(), 0.5f);
    EXPECT_EQ(subject->getScaleY(), 2.0f);
    // The smaller of the two factors is used on both axes. The node still carries the scale of the
    // call before, so this also shows that the factors come from the unscaled content size; its
    // scaled size is already 100 by 100 and would give 1.
    TNodeUtils::scaleToFitKeepRatio(subject, Size(100, 100));
    EXPECT_EQ(subject->getScaleX(), 0.5f);
    EXPECT_EQ(subject->getScaleY(), 0.5f);
    // The larger factor is used on both axes, so the node covers the target and overflows it: 200
    // by 50 becomes 400 by 100.
    TNodeUtils::scaleToFitMaxKeepRatio(subject, Size(100, 100));
    EXPECT_EQ(subject->getScaleX(), 2.0f);
    EXPECT_EQ(subject->getScaleY(), 2.0f);

    // A width of zero gives no usable factor, so that axis stays at 1 while the height is still
    // scaled by 100 / 50.
    Node* flat = node(Size(0, 50));
    TNodeUtils::scaleToFit(flat, Size(100, 100));
    EXPECT_EQ(flat->getScaleX(), 1.0f);
    EXPECT_EQ(flat->getScaleY(), 2.0f);
}

TEST_F(TNodeUtilsTest, TreeSearches) {
    Node* root = node(Size::ZERO);
    Node* first = node(Size::ZERO);
    Node* grandchild = node(Size::ZERO);
    Node* second = node(Size::ZERO);
    root->addChild(first);
    first->addChild(grandchild);
    root->addChild(second);
    grandchild->setTag(7);
    // The tag is used twice on purpose, at two depths, so that the order of the search decides
    // which node is found.
    second->setTag(7);
    root->setTag(3);

    EXPECT_EQ(TNodeUtils::findDescendantByTag(root, 7), second); // a direct child before a grandchild
    // Starting from first leaves second out of reach, because the search goes down from its start
    // and never to siblings.
    EXPECT_EQ(TNodeUtils::findDescendantByTag(first, 7), grandchild);
    EXPECT_EQ(TNodeUtils::findDescendantByTag(root, 9), nullptr);
    EXPECT_EQ(TNodeUtils::findDescendantByTag(nullptr, 7), nullptr);
    EXPECT_EQ(TNodeUtils::findAncestorByTag(grandchild, 3), root);
    // The walk starts at the parent, so a node that carries the tag itself is not a match.
    EXPECT_EQ(TNodeUtils::findAncestorByTag(root, 3), nullptr);
    EXPECT_EQ(TNodeUtils::findAncestorByTag(nullptr, 3), nullptr);
    EXPECT_TRUE(TNodeUtils::checkIsAncestor(root, grandchild));
    EXPECT_FALSE(TNodeUtils::checkIsAncestor(grandchild, root));
    // The relation is strict in the same way: a node is not an ancestor of itself, and a null
    // ancestor gives false.
    EXPECT_FALSE(TNodeUtils::checkIsAncestor(root, root));
    EXPECT_FALSE(TNodeUtils::checkIsAncestor(nullptr, root));
}

TEST_F(TNodeUtilsTest, TypedAncestorSearchWalksThroughScrollViews) {
    TLayerColor* outer = TLayerColor::create(RED, 100, 100);
    TScrollView* scroll = TScrollView::create();
    TLayerColor* inner = TLayerColor::create(BLUE, 10, 10);
    Node* leaf = node(Size::ZERO);
    outer->addChild(scroll);
    // The layer goes into the scroll view's inner content node, so there is a node of another type
    // between the two that the search has to step over. The chain upwards is leaf, inner, content
    // node, scroll, outer.
    scroll->getInnerContentNode()->addChild(inner);
    inner->addChild(leaf);

    EXPECT_EQ(TNodeUtils::findAncestorOfType<TLayerColor>(leaf), inner) << "the nearest of the type";
    EXPECT_EQ(TNodeUtils::findAncestorOfType<TScrollView>(leaf), scroll) << "through the inner content node";
    // Starting from inner must skip inner, although it has the wanted type, and go on to the next
    // TLayerColor above.
    EXPECT_EQ(TNodeUtils::findAncestorOfType<TLayerColor>(inner), outer) << "past the scroll view";
    EXPECT_EQ(TNodeUtils::findAncestorOfType<TLayerColor>(outer), nullptr)
        << "a node is not its own ancestor";
    EXPECT_EQ(TNodeUtils::findAncestorOfType<TScrollView>(nullptr), nullptr);
}

TEST_F(TNodeUtilsTest, FrameBackgroundsStretchOrCoverTheirSize) {
    engine::SpriteFrame* square = solidFrame(50, 50);
    // With both flags off the sprite keeps its own size and is only centred, at half of 100 by 50.
    Node* plain = TNodeUtils::createBgNodeWithFrame(square, Size(100, 50), false, false);
    EXPECT_EQ(plain->getPosition(), Vec2(50, 25));
    EXPECT_EQ(plain->getScaleX(), 1.0f);
    // The first flag alone fits each axis by itself, 100 / 50 across and 50 / 50 up, so a square
    // picture is distorted.
    Node* stretched = TNodeUtils::createBgNodeWithFrame(square, Size(100, 50), true, false);
    EXPECT_EQ(stretched->getScaleX(), 2.0f);
    EXPECT_EQ(stretched->getScaleY(), 1.0f);

    // With both flags on the proportions are kept and the area is covered. The sprite is scaled by
    // 2 to 100 by 100, which is 25 too much above and below, so it comes inside a clipping node.
    // The helper hands it back as a plain Node, hence the cast.
    auto* clipped =
        dynamic_cast<TClippingNode*>(TNodeUtils::createBgNodeWithFrame(square, Size(100, 50), true, true));
    // Fatal, because the lines after it dereference the pointer.
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->getContentSize(), Size(100, 50));
    ASSERT_EQ(clipped->getChildrenCount(), 1u);
    Node* sprite = clipped->getChildren()[0];
    EXPECT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_EQ(sprite->getScaleY(), 2.0f);
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 25));

    // Without a frame there is no node at all, not an empty one of the asked size.
    EXPECT_EQ(TNodeUtils::createBgNodeWithFrame(nullptr, Size(100, 50), true, true), nullptr);
}

TEST_F(TNodeUtilsTest, AddedBackgroundsGoBehindEveryChild) {
    Node* parent = node(Size(80, 60));
    Node* child = node(Size(5, 5));
    // A z order far below zero, so that a background placed at an ordinary negative order such as
    // -1 would end up in front of this child.
    parent->addChild(child, -100);
    Node* background = TNodeUtils::addNodeBgWithColor(parent, Color4B(1, 2, 3, 4));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(parent->getChildren().front(), background);
    EXPECT_EQ(background->getTag(), INT_MIN);
    // No int is smaller than INT_MIN, so no child can be ordered behind the background. The same
    // value serves as its tag.
    EXPECT_EQ(background->getLocalZOrder(), INT_MIN);
    EXPECT_EQ(background->getContentSize(), Size(80, 60));
    EXPECT_EQ(background->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(background->getPosition(), Vec2::ZERO);

    Node* pattern = TNodeUtils::addNodeBgWithPattern(parent, solidFrame(10, 10));
    ASSERT_NE(pattern, nullptr);
    // The pattern takes the parent's size, not the 10 by 10 of its frame.
    EXPECT_EQ(pattern->getContentSize(), Size(80, 60));
    // A missing frame is passed on as a null result, so callers must check before they use the
    // background.
    EXPECT_EQ(TNodeUtils::addNodeBgWithFrame(parent, nullptr, false, false), nullptr);
}

TEST_F(TNodeUtilsTest, NodeToSpriteFrameMovesTheNodeOntoTheTextureWithoutKeepingIt) {
    Node* atOrigin = node(Size(20, 10));
    // Taken before the call so that a reference the helper takes while rendering, and does not
    // give back, would show up as a difference.
    const unsigned int before = atOrigin->getReferenceCount();
    engine::SpriteFrame* frame = TNodeUtils::nodeToSpriteFrame(atOrigin);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(atOrigin->getPosition(), Vec2::ZERO);
    EXPECT_EQ(atOrigin->getReferenceCount(), before);

    // The same size of box away from the origin and anchored in its middle. To put its lower left
    // corner at (0, 0) of the texture the node has to stand at (10, 10), half its size, and it
    // stays there after the call.
    Node* centred = node(Size(20, 20), Vec2(40, 40), Vec2::ANCHOR_MIDDLE);
    frame = TNodeUtils::nodeToSpriteFrame(centred);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 20, 20));
    EXPECT_EQ(centred->getPosition(), Vec2(10, 10));
    // The count from the first node serves here too, since both nodes come from the same factory.
    EXPECT_EQ(centred->getReferenceCount(), before);

    engine::Sprite* sprite = TNodeUtils::nodeToSprite(node(Size(4, 4)));
    ASSERT_NE(sprite, nullptr);
    // The rendered texture has its rows the other way up, so the sprite version flips itself; a
    // caller who takes the bare frame has to do this alone.
    EXPECT_TRUE(sprite->isFlippedY());
}

TEST_F(TNodeUtilsTest, NodeToSpriteFrameScaledInsetAndCut) {
    Node* scaled = node(Size(20, 10), Vec2(5, 5));
    // A target size scales the node without keeping its proportions: 40 / 20 = 2 and 40 / 10 = 4.
    // The scale stays on the node afterwards.
    engine::SpriteFrame* frame = TNodeUtils::nodeToSpriteFrame(scaled, Size(40, 40));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 40, 40));
    EXPECT_EQ(scaled->getScaleX(), 2.0f);
    EXPECT_EQ(scaled->getScaleY(), 4.0f);
    EXPECT_EQ(scaled->getPosition(), Vec2::ZERO);

    // A single factor multiplies both sides: 20 by 10 becomes 30 by 15.
    frame = TNodeUtils::nodeToSpriteFrame(node(Size(20, 10)), 1.5f);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 30, 15));

    Node* padded = node(Size(20, 30), Vec2(3, 3));
    // The inset reads left, top, right, bottom. The width left over is 20 - 2 - 6 = 12 and the
    // height 30 - 4 - 8 = 18. The node is shifted by the left and bottom values, so that the first
    // pixel kept lands on the texture's origin.
    frame = TNodeUtils::nodeToSpriteFrame(padded, Inset(2, 4, 6, 8));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 12, 18));
    EXPECT_EQ(padded->getPosition(), Vec2(-2, -8));

    Node* narrow = node(Size(20, 30), Vec2(3, 3));
    // 10 from both sides uses up the whole width of 20. An empty result is null for the frame and
    // the sprite alike.
    EXPECT_EQ(TNodeUtils::nodeToSpriteFrame(narrow, Inset(10, 0, 10, 0)), nullptr);
    EXPECT_EQ(TNodeUtils::nodeToSprite(narrow, Inset(10, 0, 10, 0)), nullptr);
    // The empty case is found before the node is touched, so its position is still the one it was
    // made with.
    EXPECT_EQ(narrow->getPosition(), Vec2(3, 3));

    Node* cut = node(Size(20, 30), Vec2(3, 3));
    // The rectangle is in the node's own space: its size becomes the texture's, and its origin is
    // subtracted from the node's position.
    frame = TNodeUtils::nodeToSpriteFrame(cut, Rect(5, 6, 7, 8));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 7, 8));
    EXPECT_EQ(cut->getPosition(), Vec2(-5, -6));
    // One zero side is enough to make the cut empty.
    EXPECT_EQ(TNodeUtils::nodeToSpriteFrame(cut, Rect(5, 6, 0, 8)), nullptr);
}

TEST_F(TNodeUtilsTest, CombineNodesTakesBothIntoOneBox) {
    // The two nodes differ in anchor, position and longer side, so neither one's box could pass
    // for the combined one.
    Node* first = node(Size(10, 40), Vec2(100, 100), Vec2::ANCHOR_MIDDLE);
    Node* second = node(Size(30, 20), Vec2(7, 8));
    Node* parent = node(Size::ZERO);
    parent->addChild(first);
    parent->addChild(second);
    Node* combined = TNodeUtils::combineNodes(first, second);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->getChildren(), (std::vector<Node*>{first, second}));
    // Both nodes are taken out of the parent they had before they are given to the new one.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The larger width and the larger height, 30 from the second and 40 from the first.
    EXPECT_EQ(combined->getContentSize(), Size(30, 40));
    // Compares the bounding box and not the position, because the first node is anchored in its
    // middle and has to stand at (5, 20) for its corner to be at zero.
    EXPECT_EQ(first->getBoundingBox().origin, Vec2::ZERO);
    EXPECT_EQ(second->getBoundingBox().origin, Vec2::ZERO);
}

TEST_F(TNodeUtilsTest, LabelsTakeTheirTextColourAndSize) {
    TString* text = TString::create("Score");
    engine::Label* label =
        TNodeUtils::createLabelWithTTF(text, "SegoeUI.ttf", 24, Color4B(10, 20, 30, 200), Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Score");
    EXPECT_EQ(label->getTextColor(), Color4B(10, 20, 30, 200));
    EXPECT_EQ(label->getFontSize(), 24.0f);
    // No dimensions were asked for, so the width has to come from the text.
    EXPECT_GT(label->getContentSize().width, 0.0f);

    engine::LabelTTF* older =
        TNodeUtils::createLabelTTF(text, "SegoeUI.ttf", 24.7f, Color4B(10, 20, 30, 200), Size(100, 40),
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->getString(), "Score");
    EXPECT_EQ(older->getFontSize(), 24.0f);
    EXPECT_EQ(older->getFontFillColor(), engine::Color3B(10, 20, 30));
    // This label's fill colour has no alpha, so the fourth component of the colour ends up as the
    // node's opacity.
    EXPECT_EQ(older->getOpacity(), 200);
    EXPECT_EQ(older->getDimensions(), Size(100, 40));

    EXPECT_EQ(TNodeUtils::createEmptyNode(Size(3, 4))->getContentSize(), Size(3, 4));
}

TEST_F(TNodeUtilsTest, CaptureScreenNeedsARunningScene) {
    // The fixture starts no scene by itself, so there is nothing to draw and the result is null.
    EXPECT_EQ(TNodeUtils::captureScreen(Rect::ZERO), nullptr);
}

// Pixels --------------------------------------------------------------------------------------------------

TEST_F(TNodeUtilsTest, SquareSpritesAreFilledWithTheColour) {
    REQUIRE_GL_CONTEXT();
    // The width of 10.7 is cut to 10 whole pixels.
    engine::Sprite* sprite = TNodeUtils::createSquareSprite(Size(10.7f, 10), Color4B(128, 0, 0, 255));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    EXPECT_FALSE(sprite->isFlippedY());
    // Puts the sprite's corner on the snapshot's origin, so that pixel coordinates of the two
    // agree.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Two pixels larger than the sprite each way, which leaves room to check that nothing is drawn
    // beyond it.
    NodeSnapshot snapshot(sprite, 12, 12);
    EXPECT_THAT(snapshot.at(0, 0), NearColor(Color4B(128, 0, 0, 255), 1));
    EXPECT_THAT(snapshot.at(9, 9), NearColor(Color4B(128, 0, 0, 255), 1));
    EXPECT_THAT(snapshot.at(11, 11), NearColor(CLEAR, 0));
    EXPECT_EQ(TNodeUtils::createSquareFrame(Size(6, 5), RED)->getRect(), Rect(0, 0, 6, 5));
}

TEST_F(TNodeUtilsTest, RoundedSquaresLeaveTheCornersOut) {
    REQUIRE_GL_CONTEXT();
    engine::Sprite* sprite = TNodeUtils::createRoundedSquareSprite(Size(40, 40), GREEN, BLUE, 12, 4);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    NodeSnapshot snapshot(sprite, 40, 40);
    for (Vec2 corner : {Vec2(0, 0), Vec2(39, 0), Vec2(0, 39), Vec2(39, 39)}) {
        EXPECT_THAT(snapshot.at(int(corner.x), int(corner.y)), NearColor(CLEAR, 0))
            << corner.x << "," << corner.y;
    }
    // Two of these points lie one pixel in from the middle of an edge, and (6, 6) lies on the
    // diagonal from a corner, so the cut corner has to end before it.
    for (Vec2 inside : {Vec2(20, 20), Vec2(20, 1), Vec2(1, 20), Vec2(6, 6)}) {
        EXPECT_THAT(snapshot.at(int(inside.x), int(inside.y)), NearColor(GREEN, 1))
            << inside.x << "," << inside.y;
    }
}

TEST_F(TNodeUtilsTest, CircleSpritesAreDiscs) {
    REQUIRE_GL_CONTEXT();
    engine::Sprite* sprite = TNodeUtils::createCircleSprite(8, RED);
    ASSERT_NE(sprite, nullptr);
    // The box is twice the radius of 8 on each side.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    NodeSnapshot snapshot(sprite, 16, 16);
    EXPECT_THAT(snapshot.at(8, 8), NearColor(RED, 1));
    // The corner is about 11.3 from the centre at (8, 8), outside the radius.
    EXPECT_THAT(snapshot.at(0, 0), NearColor(CLEAR, 0));
}

TEST_F(TNodeUtilsTest, NodeToSpriteShowsTheNodeUpright) {
    REQUIRE_GL_CONTEXT();
    Node* picture = node(Size(10, 20), Vec2(30, 30));
    picture->addChild(engine::LayerColor::create(RED, 10, 10));
    engine::LayerColor* top = engine::LayerColor::create(BLUE, 10, 10);
    // Red covers heights 0 to 10 and blue 10 to 20. Two different halves are needed, since a
    // single colour would look the same upside down.
    top->setPosition(0, 10);
    picture->addChild(top);
    engine::Sprite* sprite = TNodeUtils::nodeToSprite(picture);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    NodeSnapshot snapshot(sprite, 10, 20);
    EXPECT_THAT(snapshot.at(5, 2), NearColor(RED, 1));
    EXPECT_THAT(snapshot.at(5, 17), NearColor(BLUE, 1));
}

TEST_F(TNodeUtilsTest, ScaledFramesAreUpright) {
    REQUIRE_GL_CONTEXT();
    // Row 0 of a texture is its top row. Scaled by 4, the red row fills heights 4 to 8 and the
    // blue one 0 to 4; the samples at 7 and 0 keep away from the border between them.
    engine::SpriteFrame* scaled = TNodeUtils::scaleFrame(
        frameOf(testing_support::makeTexture(2, 2, [](int, int y) { return y == 0 ? RED : BLUE; })), 4.0f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getRect(), Rect(0, 0, 8, 8));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(scaled);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    NodeSnapshot snapshot(sprite, 8, 8);
    EXPECT_THAT(snapshot.at(4, 7), NearColor(RED, 2));
    EXPECT_THAT(snapshot.at(4, 0), NearColor(BLUE, 2));
}

TEST_F(TNodeUtilsTest, CaptureScreenTakesTheRectangleOfTheRunningScene) {
    REQUIRE_GL_CONTEXT();
    engine::Scene* scene = _rig.director().runScene();
    engine::LayerColor* lower = engine::LayerColor::create(RED, 30, 20);
    // Red stands at heights 20 to 40 and green directly above at 40 to 60, both from x = 10 to 40.
    // The rectangle captured below fits the two exactly.
    lower->setPosition(10, 20);
    engine::LayerColor* upper = engine::LayerColor::create(GREEN, 30, 20);
    upper->setPosition(10, 40);
    scene->addChild(lower);
    scene->addChild(upper);

    engine::SpriteFrame* part = TNodeUtils::captureScreen(Rect(10, 20, 30, 40));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getRect(), Rect(0, 0, 30, 40));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(part);
    // The capture comes as a bare frame with its rows the other way up, so the sprite is flipped
    // here before it is compared.
    sprite->setFlippedY(true);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    {
        NodeSnapshot snapshot(sprite, 30, 40);
        // Height 5 in the part is 25 on the screen, in the red layer, and 35 is 55, in the green
        // one.
        EXPECT_THAT(snapshot.at(15, 5), NearColor(RED, 1));
        EXPECT_THAT(snapshot.at(15, 35), NearColor(GREEN, 1));
    }

    // The zero rectangle is the whole rendering size.
    engine::SpriteFrame* whole = TNodeUtils::captureScreen(Rect::ZERO);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRect(), Rect(0, 0, 600, 800));
    engine::Sprite* screen = engine::Sprite::createWithSpriteFrame(whole);
    screen->setFlippedY(true);
    screen->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    NodeSnapshot snapshot(screen, 600, 800);
    // In the capture of everything the coordinates are the scene's own, so no offset is taken off
    // here.
    EXPECT_THAT(snapshot.at(15, 25), NearColor(RED, 1));
    EXPECT_THAT(snapshot.at(15, 55), NearColor(GREEN, 1));
    EXPECT_THAT(snapshot.at(100, 100), NearColor(CLEAR, 0));
}

} // namespace
