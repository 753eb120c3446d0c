/*
 * Checks how a repeat view fills its content size with copies of one sprite frame, read back as
 * the positions of its batch node's children in child order. Setting the frame or the content size
 * lays the tiles out anew, and a missing frame or an empty area leaves none.
 */
#include "Quillkit/Components/TRepeatView.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteBatchNode.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Support/HeadlessDirector.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vexlo;
using engine::Vec2;

class TRepeatViewTest : public ::testing::Test {
protected:
    // This body runs before _director is destroyed, so the pooled nodes are released while the
    // director still exists.
    ~TRepeatViewTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    // A frame of w × h (a side may be 0) on a texture of its own.
    static engine::SpriteFrame* frame(int width, int height) {
        // A zero side is raised to 1 for the texture only; the frame's rectangle below keeps the
        // 0.
        engine::Texture2D* texture = testing_support::makeSolidTexture(
            std::max(width, 1), std::max(height, 1), engine::Color4B::WHITE);
        return engine::SpriteFrame::createWithTexture(texture,
                                                      engine::Rect(0, 0, float(width), float(height)));
    }

    static std::vector<Vec2> tilePositions(TRepeatView* view) {
        std::vector<Vec2> positions;
        for (engine::Node* tile : view->getBatchNode()->getChildren()) {
            positions.push_back(tile->getPosition());
        }
        return positions;
    }

    testing_support::HeadlessDirector _director;
};

TEST_F(TRepeatViewTest, TilesColumnsFromTheLeftEachFromTheBottomUp) {
    engine::SpriteFrame* tile = frame(30, 20);
    TRepeatView* view = TRepeatView::create(tile);
    ASSERT_NE(view, nullptr);
    view->setContentSize(engine::Size(100, 50));
    // 100 / 30 rounds up to 4 columns and 50 / 20 to 3 rows, so the last tiles reach past the
    // view, to 120 and 60. Comparing whole vectors also fixes the child order.
    std::vector<Vec2> expected;
    for (float x : {0.0f, 30.0f, 60.0f, 90.0f}) {
        for (float y : {0.0f, 20.0f, 40.0f}) {
            expected.emplace_back(x, y);
        }
    }
    EXPECT_EQ(tilePositions(view), expected);
    engine::SpriteBatchNode* batch = view->getBatchNode();
    EXPECT_EQ(batch->getParent(), view);
    EXPECT_EQ(batch->getTexture(), tile->getTexture());
    for (engine::Node* node : batch->getChildren()) {
        EXPECT_EQ(node->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    }
}

TEST_F(TRepeatViewTest, EveryChangeRebuildsTheTiles) {
    TRepeatView* view = TRepeatView::create(frame(30, 20));
    view->setContentSize(engine::Size(60, 20));
    EXPECT_EQ(tilePositions(view).size(), 2u);
    view->setSpriteFrame(frame(10, 10));
    // The same 60 × 20 area now takes 6 × 2 tiles of 10 × 10.
    EXPECT_EQ(tilePositions(view).size(), 12u);
    view->setContentSize(engine::Size::ZERO);
    EXPECT_TRUE(tilePositions(view).empty());
    // The area is restored first, so that the empty result below comes from the null frame.
    view->setContentSize(engine::Size(60, 20));
    view->setSpriteFrame(nullptr);
    EXPECT_TRUE(tilePositions(view).empty());
    EXPECT_EQ(view->getSpriteFrame(), nullptr);
}

TEST_F(TRepeatViewTest, AFrameWithoutAreaPlacesNoTiles) {
    // A tile 0 wide never advances across the view, so no number of columns could fill it.
    TRepeatView* view = TRepeatView::create(frame(0, 20));
    view->setContentSize(engine::Size(100, 50));
    EXPECT_TRUE(tilePositions(view).empty());
}

} // namespace
