/*
 * Drives card views through moves, turns, restyling and layout, and reads their state back through
 * the public getters. Views come from addCard, which puts them in the rig's running scene with
 * their pictures built; step then advances the actions by a chosen time, so timed results can be
 * worked out exactly. The theme manager, the director, the layout settings and the autorelease
 * pool are shared beyond a single view, so a test that edits them has to do so before building the
 * views that should see the change. The last two tests draw into offscreen captures and compare
 * pixels.
 */
#include "Classes/GameLayer/UICard.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/CardBackStyleData.h"
#include "Classes/GameLayer/CardFaceStyleData.h"
#include "Classes/GameLayer/CardUIData.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/ThemeCacheData.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Color4B;
using engine::Size;
using engine::Vec2;
using testing_support::NearColor;

// The default size of the test views. Pictures and layers are expected to be stretched to it, with
// the layers centred at (48.5, 72.5).
const Size kCardSize(97, 145);

// Opens the view's composition steps and its clipped drawing to the tests.
class InspectableCard : public UICard {
public:
    // Hides UICard::create so that the caller gets the derived type. The result is autoreleased:
    // without a parent or a retain it goes at the next pool drain.
    static InspectableCard* create(Card* card) {
        auto* view = new InspectableCard();
        view->init(card);
        view->autorelease();
        return view;
    }
    using UICard::createBackNode;
    using UICard::createFaceNode;
    using UICard::visitClippedToVisibleArea;
};

// The rig with a running scene for the card views, whose actions only move when the test steps time.
class UICardTest : public ::testing::Test {
protected:
    // _rig is declared before _scene, so it is fully built when this initialiser asks its director
    // for the scene.
    UICardTest() : _scene(_rig.director().runScene()) {}
    // The destructor body runs before the members are destroyed, so autoreleased views go while
    // the rig still exists.
    ~UICardTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    // Builds a view in the order its pictures need: the card's side and the content size are set
    // before updateCard, which renders at that size. A view of 134 by 201 therefore gets a back of
    // exactly 134 by 201. The scene holds the view afterwards.
    UICard* addCard(_rank rank, _suit suit, bool faceUp, int id = 1, const Size& size = kCardSize) {
        Card* card = Card::create(rank, suit, id);
        card->setFaceUp(faceUp);
        UICard* view = UICard::create(card);
        view->setContentSize(size);
        _scene->addChild(view);
        view->updateCard(false, false);
        return view;
    }
    void step(float seconds) { _rig.director().step(seconds); }

    testing_support::ThemeTestRig<> _rig;
    engine::Scene* _scene;
};

// A duration of 0 and one of FLT_EPSILON both count as instant: position, side and callback are
// settled inside the call, without an action that needs a step.
TEST_F(UICardTest, InstantMovesAndTurnsFinishBeforeTheyReturn) {
    struct Case {
        const char* name;
        float duration;
        int operation; // 0 moveBy, 1 moveTo, 2 flip
        // 0 leaves a move without a turn; 1 and 2 are cast to the flip direction.
        int flipDirection;
        Vec2 expectedPosition;
        // The views start face down, so a toggled one ends face up.
        bool toggled;
    };
    const Vec2 start(100, 200);
    // The same vector serves as a distance and as a target: moveBy ends at (130, 160), moveTo at
    // (30, -40).
    const Vec2 offset(30, -40);
    const Case cases[] = {
        {"moveBy 0", 0.0f, 0, 0, start + offset, false},
        {"moveBy epsilon", FLT_EPSILON, 0, 0, start + offset, false},
        {"moveTo 0", 0.0f, 1, 0, offset, false},
        {"moveTo epsilon with turn 1", FLT_EPSILON, 1, 1, offset, true},
        {"moveBy 0 with turn 2", 0.0f, 0, 2, start + offset, true},
        {"flip 0", 0.0f, 2, 1, start, true},
        {"flip epsilon", FLT_EPSILON, 2, 2, start, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UICard* view = addCard(RankSeven, SuitSpades, false);
        view->setPosition(start);
        int calls = 0;
        // The callback gets the card view as its node and null as its object, for moves and flips
        // alike.
        auto callback = [&calls, view](engine::Node* node, engine::Ref* object) {
            EXPECT_EQ(node, view);
            EXPECT_EQ(object, nullptr);
            ++calls;
        };
        if (c.operation == 2) {
            view->flip(_card_flip_data(c.duration, _card_flip_direction(c.flipDirection)), callback);
        } else {
            _card_move_data move(c.duration, offset);
            move.flipDirection = c.flipDirection;
            c.operation == 0 ? view->moveBy(move, callback) : view->moveTo(move, callback);
        }
        EXPECT_EQ(calls, 1) << "called before returning";
        EXPECT_EQ(view->getPosition(), c.expectedPosition);
        EXPECT_EQ(view->isFaceUp(), c.toggled) << "toggled exactly once";
        // Just the shown side is a child of the view. The other sprite is kept by the view but
        // stays off the tree, so a toggle has to swap the child as well as the card's state.
        EXPECT_EQ(view->getChildrenCount(), 1u);
        EXPECT_EQ(view->getChildren()[0], c.toggled ? view->getFrontSprite() : view->getBackSprite());
        // Time passes once more to show that no leftover action calls back again or moves the card
        // further.
        step(0.1f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(view->getPosition(), c.expectedPosition);
    }
}

// A turn of 0.4 s covers 180°, or 45° per 0.1 s, and the side changes when the angle passes 90° at
// 0.2 s.
TEST_F(UICardTest, TimedTurnsSwapTheSideAtHalfWay) {
    UICard* view = addCard(RankKing, SuitHearts, false);
    int calls = 0;
    auto count = [&calls](engine::Node*, engine::Ref*) { ++calls; };

    view->flip(_card_flip_data(0.4f, CardFlipDirectionForward), count);
    EXPECT_TRUE(view->getFrontSprite()->isFlippedX()) << "mirrored before the turn starts";
    step(0.15f);
    EXPECT_TRUE(view->isFaceDown());
    // 0.15 / 0.4 of 180° is 67.5°, still before the swap.
    EXPECT_NEAR(view->getOrbitAngleZ(), 67.5f, 0.01f);
    // 0.25 s in total gives 112.5°, past the swap and seen from behind.
    step(0.1f);
    EXPECT_TRUE(view->isFaceUp());
    EXPECT_TRUE(view->getFrontSprite()->isFlippedX());
    EXPECT_TRUE(view->isBackFacing()) << "seen from behind, the mirrored face reads correctly";
    // 0.45 s in total is past the end, so the callback has run and the angle and the mirroring are
    // both cleared.
    step(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(view->isFaceUp());
    EXPECT_EQ(view->getOrbitAngleZ(), 0.0f) << "a finished flip is back at 0 at once";
    EXPECT_FALSE(view->getFrontSprite()->isFlippedX());
    step(0.1f);
    EXPECT_EQ(view->getOrbitAngleZ(), 0.0f);

    // A move with a forward turn ends seen from behind, mirrored, until the next reset.
    view->setFaceDown(true);
    view->setPosition(Vec2(10, 10));
    // From (10, 10) this ends at (60, 10). Unlike flip, the move leaves the angle at 180° when it
    // finishes.
    _card_move_data move(0.4f, Vec2(50, 0));
    move.flipDirection = CardFlipDirectionForward;
    view->moveBy(move, count);
    step(0.2f);
    step(0.25f);
    // The counter is shared with the flip above, so 2 means one call for this move.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(view->getPosition(), Vec2(60, 10));
    EXPECT_TRUE(view->isFaceUp());
    EXPECT_EQ(view->getOrbitAngleZ(), 180.0f);
    EXPECT_TRUE(view->getFrontSprite()->isFlippedX());
    // resetFlip has to clear the angle and the mirroring together: clearing one alone would show
    // the face the wrong way round.
    view->resetFlip();
    EXPECT_EQ(view->getOrbitAngleZ(), 0.0f);
    EXPECT_FALSE(view->getFrontSprite()->isFlippedX());

    // A backward turn starts at 180°: its first side shows mirrored until 90°.
    view->flip(_card_flip_data(0.4f, CardFlipDirectionBackward), nullptr);
    EXPECT_FALSE(view->getFrontSprite()->isFlippedX());
    step(0.1f);
    // 180° less 0.1 / 0.4 of 180° is 135°, so the first side is still the one showing.
    EXPECT_NEAR(view->getOrbitAngleZ(), 135.0f, 0.01f);
    EXPECT_TRUE(view->isBackFacing());
    EXPECT_TRUE(view->isFaceUp());
    // 0.25 s in total brings the angle down to 67.5°. It has passed 90°, so the other side shows,
    // now seen from the front.
    step(0.15f);
    EXPECT_TRUE(view->isFaceDown());
    EXPECT_FALSE(view->isBackFacing());
}

// A new move stops a running turn without its callback. The card settles on the side that the turn
// had reached: 0.1 s of 0.4 s is 45° and stays face down, 0.3 s is 135° and ends face up.
TEST_F(UICardTest, ACancelledTurnKeepsTheSideOfItsProgressAtAngleZero) {
    struct Case {
        const char* name;
        float elapsed;
        bool faceUpAfter;
    };
    const Case cases[] = {{"before half-way", 0.1f, false}, {"after half-way", 0.3f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UICard* view = addCard(RankAce, SuitClubs, false);
        bool finished = false;
        view->flip(_card_flip_data(0.4f, CardFlipDirectionForward),
                   [&finished](engine::Node*, engine::Ref*) { finished = true; });
        step(c.elapsed);
        // Makes sure that the turn is really under way, or the cancel below would prove nothing.
        EXPECT_NE(view->getOrbitAngleZ(), 0.0f);
        // The instant move both ends the turn and places the card.
        view->moveTo(_card_move_data(0.0f, Vec2(5, 5)), nullptr);
        EXPECT_EQ(view->isFaceUp(), c.faceUpAfter);
        EXPECT_EQ(view->getOrbitAngleZ(), 0.0f);
        EXPECT_FALSE(view->getFrontSprite()->isFlippedX());
        // Longer than the rest of the turn, so an action that survived the cancel would show up in
        // the checks below.
        step(0.5f);
        EXPECT_FALSE(finished) << "the cancelled turn never calls back";
        EXPECT_EQ(view->isFaceUp(), c.faceUpAfter);
        EXPECT_EQ(view->getOrbitAngleZ(), 0.0f);
        EXPECT_EQ(view->getPosition(), Vec2(5, 5));
    }
    // A timed move cancelled by another stops where it was.
    UICard* view = addCard(RankAce, SuitClubs, true);
    view->setPosition(Vec2::ZERO);
    view->moveTo(_card_move_data(1.0f, Vec2(100, 0)), nullptr);
    step(0.5f);
    const Vec2 halfWay = view->getPosition();
    // A linear move would stand at exactly 50 after half of its time.
    EXPECT_GT(halfWay.x, 50.0f) << "eased out";
    // The new offset counts from where the card stopped, not from the target of the cancelled
    // move.
    view->moveBy(_card_move_data(0.0f, Vec2(0, 10)), nullptr);
    step(1.0f);
    EXPECT_EQ(view->getPosition(), halfWay + Vec2(0, 10));
}

// The view shows a finished face picture as one sprite; createFaceNode gives the layered node,
// whose parts are checked one by one here.
TEST_F(UICardTest, TheFaceIsOneSpriteComposedOfFourLayers) {
    UICard* view = addCard(RankQueen, SuitSpades, true);
    ASSERT_EQ(view->getChildrenCount(), 1u);
    engine::Sprite* face = view->getFrontSprite();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(view->getChildren()[0], face);
    EXPECT_EQ(face->getContentSize(), kCardSize);
    // Anchor and position at zero make the sprite fill the view from its lower-left corner, while
    // the view itself turns and moves about its centre.
    EXPECT_EQ(face->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(face->getPosition(), Vec2::ZERO);
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // This record is edited further down and its reference is given up with the release, so it
    // must not be used after that.
    CardUIData* images = ThemeMgr::getInstance()->getCardUIData(view);
    engine::Node* composed = InspectableCard::createFaceNode(images, kCardSize);
    struct Layer {
        int tag;
        int z;
        engine::SpriteFrame* frame;
    };
    // Tags and z-orders from the bottom up. The missing z-order 1 belongs to the back layer, tag
    // 11, checked below.
    const Layer layers[] = {{10, 0, images->getFrontBgFrame()},
                            {100, 2, images->getSuitCenterFrame()},
                            {101, 3, images->getSuitCornerFrame()},
                            {1000, 4, images->getRankFrame()}};
    ASSERT_EQ(composed->getChildrenCount(), 4u);
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.tag);
        auto* sprite = dynamic_cast<engine::Sprite*>(composed->getChildByTag(layer.tag));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getLocalZOrder(), layer.z);
        EXPECT_EQ(sprite->getTexture(), layer.frame->getTexture());
        // Content size times scale has to give the card size, so frames of another size are
        // stretched, in width and height separately.
        EXPECT_FLOAT_EQ(sprite->getContentSize().width * sprite->getScaleX(), kCardSize.width);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height * sprite->getScaleY(), kCardSize.height);
        EXPECT_EQ(sprite->getPosition(), Vec2(kCardSize.width / 2, kCardSize.height / 2));
    }
    engine::Node* back = InspectableCard::createBackNode(images, kCardSize);
    auto* backLayer = dynamic_cast<engine::Sprite*>(back->getChildByTag(11));
    ASSERT_NE(backLayer, nullptr);
    EXPECT_EQ(backLayer->getLocalZOrder(), 1);
    // The back layer is flipped inside the composition; the offscreen test checks that the
    // finished back still reads upright.
    EXPECT_TRUE(backLayer->isFlippedY());

    // A record without frames (a damaged card) gives no layers rather than empty children.
    images->setSuitCenterFrame(nullptr);
    images->setRankFrame(nullptr);
    // The background and the suit corner remain.
    EXPECT_EQ(InspectableCard::createFaceNode(images, kCardSize)->getChildrenCount(), 2u);
    images->release();

    // Starts before the damaged card is built, because the error is logged while its pictures are
    // made.
    testing_support::LogCapture log;
    // Rank 14 lies beyond the King's 13. The lookup logs an error, yet the view still ends up with
    // both sprites, so code that uses them need not expect null here.
    UICard* damaged = addCard(_rank(14), _suit(9), true);
    EXPECT_TRUE(log.contains("Error at CardStyleMgr::getCardUIData(Card* c)"));
    EXPECT_NE(damaged->getFrontSprite(), nullptr);
    EXPECT_NE(damaged->getBackSprite(), nullptr);
}

// The theme cache holds one back frame at a time, for the last size asked for. Views of the same
// size share its texture.
TEST_F(UICardTest, BacksAreSharedPerSizeAndStylesRebuildTheirSide) {
    ThemeCacheData* cache = ThemeMgr::getInstance()->getThemeCacheData();
    UICard* first = addCard(RankDeuce, SuitHearts, false);
    UICard* second = addCard(RankThree, SuitHearts, false, 2);
    engine::SpriteFrame* shared = cache->getSharedCardBackFrame();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getRectInPixels().size, kCardSize);
    EXPECT_EQ(first->getBackSprite()->getTexture(), shared->getTexture());
    EXPECT_EQ(second->getBackSprite()->getTexture(), shared->getTexture());

    // Another size replaces the cached frame. The first view's sprite goes on using the old
    // texture.
    UICard* larger = addCard(RankFour, SuitHearts, false, 3, Size(134, 201));
    engine::SpriteFrame* resized = cache->getSharedCardBackFrame();
    EXPECT_NE(resized, shared);
    EXPECT_EQ(resized->getRectInPixels().size, Size(134, 201));
    EXPECT_EQ(larger->getBackSprite()->getTexture(), resized->getTexture());
    EXPECT_EQ(first->getBackSprite()->getTexture(), shared->getTexture()) << "built views keep their images";

    // A back style change drops the shared frame; the handler rebuilds only the back.
    engine::Sprite* face = first->getFrontSprite();
    engine::Sprite* back = first->getBackSprite();
    ThemeMgr::getInstance()->setCardBackStyle(CardBackStyle1);
    EXPECT_EQ(cache->getSharedCardBackFrame(), nullptr);
    // The handler is called by hand after the manager has the new style, since the rebuilt back
    // takes the current one.
    first->onBackStyleChange(CardBackStyle4, CardBackStyle1);
    EXPECT_EQ(first->getFrontSprite(), face);
    EXPECT_NE(first->getBackSprite(), back);
    // The card is face down, so the new back must also take the old one's place in the tree.
    EXPECT_EQ(first->getChildren()[0], first->getBackSprite());
    // The manager's face style is unchanged here: the handler builds a new face whenever it is
    // called with a change.
    first->onFaceStyleChange(CardImageStyle4, CardImageStyle1);
    EXPECT_NE(first->getFrontSprite(), face);
    // Read again because the style change above replaced the earlier back.
    back = first->getBackSprite();
    first->setCard(Card::create(RankNine, SuitSpades, 9));
    EXPECT_EQ(first->getBackSprite(), back) << "a new card keeps the back";
    EXPECT_EQ(first->getCard()->getRank(), RankNine);
    engine::SpriteFrame* frontSide = first->getFrontSide();
    ASSERT_NE(frontSide, nullptr);
    EXPECT_EQ(frontSide->getTexture(), first->getFrontSprite()->getTexture());
    // Even with the same style passed twice, the layout handler builds the back anew.
    first->onLayoutStyleChange(CardLayoutStyleDefault, CardLayoutStyleDefault);
    EXPECT_NE(first->getBackSprite(), back);
}

TEST_F(UICardTest, AViewInAPlayViewTakesTheLayoutCardSize) {
    // The settings are global, so they are copied here and put back at the end. The checks between
    // are EXPECTs, which do not leave the test early.
    const _main_layout_settings saved = portraitLayoutSettings;
    portraitLayoutSettings.cardSize = Size(60, 90);
    currentLayoutSettings = &portraitLayoutSettings;
    GamePlayView* table = GamePlayView::create();
    engine::Node* column = engine::Node::create();
    table->addChild(column);
    _scene->addChild(table);
    UICard* view = UICard::create(Card::create(RankFive, SuitClubs, 5));
    column->addChild(view);
    // The play view is found through the plain node in between; that node is no pile, so there is
    // no parent pile.
    EXPECT_EQ(view->getGamePlayView(), table);
    EXPECT_EQ(view->getParentPile(), nullptr);
    // No content size was set by hand: updateCard takes 60 by 90 from the current layout.
    view->updateCard(false, false);
    EXPECT_EQ(view->getContentSize(), Size(60, 90));
    EXPECT_EQ(view->getBackSprite()->getContentSize(), Size(60, 90));

    // A layout at the same card size keeps both pictures; a new card size renders both again.
    engine::Sprite* face = view->getFrontSprite();
    engine::Sprite* back = view->getBackSprite();
    view->layout();
    EXPECT_EQ(view->getFrontSprite(), face);
    EXPECT_EQ(view->getBackSprite(), back);
    EXPECT_EQ(view->getChildren().size(), 1u);
    // Changed in place, and seen by the view through currentLayoutSettings, which points to this
    // object.
    portraitLayoutSettings.cardSize = Size(48, 72);
    view->layout();
    EXPECT_NE(view->getFrontSprite(), face);
    EXPECT_NE(view->getBackSprite(), back);
    EXPECT_EQ(view->getContentSize(), Size(48, 72));
    EXPECT_EQ(view->getFrontSprite()->getContentSize(), Size(48, 72));
    EXPECT_EQ(view->getBackSprite()->getContentSize(), Size(48, 72));
    portraitLayoutSettings = saved;
}

TEST_F(UICardTest, FlagsVeilClipsAndCardlessViews) {
    UICard* view = addCard(RankSix, SuitDiamonds, true);
    view->setFlag(16, true);
    EXPECT_FALSE(view->isAnimating()) << "bit 16 is not an animation bit";
    view->setFlag(UICard::FlagSlidingBack, true);
    EXPECT_TRUE(view->isAnimating());
    // 20 is 16 + 4, so the check takes several bits in one mask; 16 is still set from above.
    EXPECT_TRUE(view->checkFlag(20));
    view->setFlag(UICard::FlagSlidingBack, false);
    EXPECT_FALSE(view->isAnimating());
    // Clearing one flag leaves the other bits alone.
    EXPECT_EQ(view->getFlags(), 16);

    view->hideDimmedLayer();
    EXPECT_EQ(view->getDimmedLayer(), nullptr) << "hiding never creates the veil";
    view->showDimmedLayer();
    view->showDimmedLayer();
    TLayerColor* veil = view->getDimmedLayer();
    ASSERT_NE(veil, nullptr);
    // The shown side and the veil make two children; the second show call reuses the first veil.
    EXPECT_EQ(view->getChildrenCount(), 2u) << "one veil";
    EXPECT_EQ(veil->getLocalZOrder(), 10);
    EXPECT_EQ(veil->getOpacity(), 30);
    EXPECT_EQ(veil->getContentSize(), kCardSize);
    EXPECT_EQ(veil->getPosition(), Vec2::ZERO);
    view->hideDimmedLayer();
    // A hidden veil still exists, so a non-null getDimmedLayer does not mean that the card is
    // dimmed.
    EXPECT_FALSE(veil->isVisible());
    view->toggleFace();
    EXPECT_EQ(view->getDimmedLayer(), veil) << "kept across side swaps";
    view->showDimmedLayer();
    EXPECT_TRUE(veil->isVisible());

    // The visible area starts as the whole rendering size and clips while the view is drawn.
    const Size rendering = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
    EXPECT_EQ(view->getVisibleArea(), engine::Rect(0, 0, rendering.width, rendering.height));
    view->setVisibleArea(engine::Rect(10, 20, 30, 40));
    // The two visit hooks belong together: without the second one the scissor would stay on and
    // cut whatever is drawn next.
    view->onBeforeVisit();
    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    EXPECT_TRUE(glView->isScissorEnabled());
    EXPECT_EQ(glView->getScissorRect(), engine::Rect(10, 20, 30, 40));
    view->onAfterVisit();
    EXPECT_FALSE(glView->isScissorEnabled());
    view->setVisibleAreaWholeTableAux();
    EXPECT_EQ(view->getVisibleArea(), engine::Rect(0, 0, rendering.width, rendering.height));

    // The scissor commands go at the global z-order of the visit, which a hint lifts.
    InspectableCard* lifted = InspectableCard::create(Card::create(RankDeuce, SuitSpades, 2));
    lifted->setGlobalZOrder(1000);
    engine::RenderQueue queue;
    // Commands are sorted by global z-order before they run. Scissor commands left at 0 would both
    // run before a card drawn at 1000, and the clip would not enclose it.
    lifted->visitClippedToVisibleArea(queue, engine::AffineTransform::IDENTITY, 0);
    ASSERT_GE(queue.size(), 2u);
    EXPECT_EQ(queue.getEntries().front().globalZOrder, 1000.0f);
    EXPECT_EQ(queue.getEntries().back().globalZOrder, 1000.0f);

    // A view without a card shows nothing and ignores face changes.
    view->setPosition(Vec2(7, 8));
    view->setRotation(15);
    // A clone takes position, rotation and size but not the card, so it is neither face up nor
    // face down.
    UICard* copy = view->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCard(), nullptr);
    EXPECT_EQ(copy->getPosition(), Vec2(7, 8));
    EXPECT_EQ(copy->getRotation(), 15.0f);
    EXPECT_EQ(copy->getContentSize(), kCardSize);
    EXPECT_FALSE(copy->isFaceUp() || copy->isFaceDown());
    copy->setFaceUp(true);
    copy->toggleFace();
    copy->layout();
    EXPECT_EQ(copy->getChildrenCount(), 0u);
    EXPECT_EQ(copy->getFrontSide(), nullptr);
    EXPECT_EQ(copy->getBackSide(), nullptr);
    copy->resetFlip();

    // Holds the copy through the drains below, so that its end falls inside the log capture.
    copy->retain();
    engine::AutoreleasePool::getCurrent().drain(); // the lifted view goes
    // Capturing starts after the first drain, which leaves the lifted view's own message out of
    // the compared lines.
    testing_support::LogCapture log;
    engine::AutoreleasePool::getCurrent().drain();
    // The end of the view without a card adds no line: the log must hold just the one for id 77.
    copy->release();
    UICard* seven = UICard::create(Card::create(RankSeven, SuitHearts, 77));
    seven->retain();
    engine::AutoreleasePool::getCurrent().drain();
    // The drain has taken the pool's reference, so this release is the last one and the view logs
    // its card's id.
    seven->release();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"UICard is being deallocated...  id=77"});
}

// Ranks 1 to 5 with the first three face up give 3 open and 2 closed. A null array counts as empty
// in these helpers.
TEST_F(UICardTest, ArrayHelpers) {
    TArray* views = TArray::create();
    for (int i = 0; i < 5; ++i) {
        views->addObject(addCard(_rank(i + 1), SuitSpades, i < 3, i + 1));
    }
    EXPECT_EQ(GetNumOpenCards(views), 3);
    EXPECT_EQ(GetNumCloseCards(views), 2);
    EXPECT_EQ(GetNumOpenCards(nullptr), 0);
    EXPECT_EQ(GetNumCloseCards(nullptr), 0);
    CardList* cards = GetCardsFromUICardArray(views);
    ASSERT_EQ(cards->count(), 5);
    for (int i = 0; i < 5; ++i) {
        // The list holds the views' own card objects, in the order of the array.
        EXPECT_EQ(cards->getCard(i), static_cast<UICard*>(views->getObjectAtIndex(i))->getCard());
    }
    EXPECT_EQ(GetCardsFromUICardArray(nullptr)->count(), 0);
    TurnOpenCards(views);
    EXPECT_EQ(GetNumOpenCards(views), 5);
    TurnCloseCards(views);
    EXPECT_EQ(GetNumCloseCards(views), 5);
    auto* last = static_cast<UICard*>(views->getLastObject());
    // Read without a step, so the sides must have been swapped inside the call.
    EXPECT_EQ(last->getChildren()[0], last->getBackSprite()) << "turned without animation";
    TurnOpenCards(nullptr);
    TurnCloseCards(nullptr);
}

// Red above the middle, blue below: a frame that shows at once whether it is drawn upside down.
Color4B halfRedHalfBlue(int, int y) {
    // 225 is half of the 450 rows of the texture built below; the column does not matter.
    return y < 225 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
}

TEST_F(UICardTest, OffscreenBothSidesReadUprightAndGlyphsStayInTheRankArea) {
    REQUIRE_GL_CONTEXT();
    ThemeMgr* themes = ThemeMgr::getInstance();
    engine::Texture2D* texture = testing_support::makeTexture(300, 450, halfRedHalfBlue);
    engine::SpriteFrame* asymmetric =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 300, 450));
    auto* face =
        dynamic_cast<CardFaceStyleData*>(themes->getFaceStyleMap()->objectForKey(themes->getCardFaceStyle()));
    auto* back =
        dynamic_cast<CardBackStyleData*>(themes->getBackStyleMap()->objectForKey(themes->getCardBackStyle()));
    // Both style records must be found before they are edited in place below.
    ASSERT_TRUE(face && back);
    face->setFrontBg(asymmetric);
    for (int i = 0; i < 4; ++i) {
        // NULL_REF keeps the arrays at their length while taking the suit pictures away, so the
        // samples below read the background.
        face->getSuitsCenter()->replaceObjectAtIndex(i, NULL_REF);
        face->getSuitsCorner()->replaceObjectAtIndex(i, NULL_REF);
    }
    back->setBackBg(asymmetric);
    // Needed after the new background is set: a back cached from the old picture could otherwise
    // be shared with the views below.
    themes->getThemeCacheData()->resetSharedCardBackFrame();

    const Size size(100, 150);
    for (bool faceUp : {true, false}) {
        SCOPED_TRACE(faceUp ? "face" : "back");
        UICard* view = addCard(RankFive, SuitSpades, faceUp, 5, size);
        // The capture draws the view alone. It outlives the loss of its parent because the pool
        // still holds it.
        view->removeFromParent();
        // The centre anchor at half the size makes the card fill the 100 by 150 capture exactly.
        view->setPosition(Vec2(50, 75));
        testing_support::RenderCapture capture(view, 100, 150);
        // Rows of the capture count from the bottom, so 140 is near the top. Column 90 lies to the
        // right of the rank area, which ends at 68.
        EXPECT_THAT(capture.at(90, 140), NearColor(Color4B(255, 0, 0, 255), 2)) << "top right";
        EXPECT_THAT(capture.at(50, 10), NearColor(Color4B(0, 0, 255, 255), 2)) << "bottom";
    }

    // Glyph pixels are black or the red ink, inside the rank area in the top-left corner.
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "black");
        for (_rank rank : {RankAce, RankTen, RankKing}) {
            engine::SpriteFrame* glyph = themes->createRankFrame(rank, red, size);
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(glyph);
            sprite->setAnchorPoint(Vec2::ZERO);
            testing_support::RenderCapture capture(sprite, 100, 150);
            int inked = 0;
            int outside = 0;
            int wrongInk = 0;
            for (int y = 0; y < 150; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const Color4B pixel = capture.at(x, y);
                    if (pixel.a == 0) {
                        continue;
                    }
                    ++inked;
                    const float fromTop = 150.0f - y;
                    // For this size the area is 68 wide and 46.5 high. Row 104 is 46 from the top
                    // and inside, row 103 is 47 and outside.
                    outside += (x > 0.68f * 100 || fromTop > 0.31f * 150) ? 1 : 0;
                    // Colours are compared for fully opaque pixels; the partly transparent ones at
                    // a glyph's edges count towards the area check alone.
                    if (pixel.a == 255 && !(pixel.r == (red ? 204 : 0) && pixel.g == 0 && pixel.b == 0)) {
                        ++wrongInk;
                    }
                }
            }
            // Without this check an empty picture would pass the two zero counts.
            EXPECT_GT(inked, 20) << rank;
            EXPECT_EQ(outside, 0) << rank;
            EXPECT_EQ(wrongInk, 0) << rank;
        }
    }
}

// Draws K, 10, 7 and A in each face style (one row each) and the four backs (last row) into
// card-styles.png in the test data folder, for a look at the whole set.
TEST_F(UICardTest, TheFaceStylesAndBacksDrawOffscreen) {
    REQUIRE_GL_CONTEXT();
    ThemeMgr* themes = ThemeMgr::getInstance();
    const Size size(150, 225);
    const float gap = 10;
    // Four columns of 150 with gaps of 10 make 650; five rows of 225 make 1185.
    const int width = int(4 * (size.width + gap) + gap);
    const int height = int(5 * (size.height + gap) + gap);
    engine::Node* sheet = engine::Node::create();
    const _rank ranks[] = {RankKing, RankTen, RankSeven, RankAce};
    const _suit suits[] = {SuitSpades, SuitHearts, SuitClubs, SuitDiamonds};
    int id = 1;
    // Moves a view from the scene to the sheet. Rows count from the top while y grows upwards, so
    // row 0, column 0 has its centre at (85, 1062.5).
    auto place = [&](UICard* view, int row, int column) {
        view->removeFromParent();
        view->setPosition(Vec2(gap + column * (size.width + gap) + size.width / 2,
                               height - (gap + row * (size.height + gap) + size.height / 2)));
        sheet->addChild(view);
    };
    for (int style = 0; style < 4; ++style) {
        // Set before the row's cards are built, since their pictures take the style current at
        // that time.
        themes->setCardFaceStyle(_card_image_style(style));
        for (int column = 0; column < 4; ++column) {
            place(addCard(ranks[column], suits[column], true, id++, size), style, column);
        }
    }
    for (int style = 0; style < 4; ++style) {
        themes->setCardBackStyle(_card_back_style(style));
        place(addCard(RankAce, SuitSpades, false, id++, size), 4, style);
    }
    // Each back row card was built after its style change: four different backs.
    for (int column = 1; column < 4; ++column) {
        // The four face rows come first with 16 children, so the backs start at index 16.
        auto* previous = static_cast<UICard*>(sheet->getChildren()[16 + column - 1]);
        auto* current = static_cast<UICard*>(sheet->getChildren()[16 + column]);
        EXPECT_NE(previous->getBackSprite()->getTexture(), current->getBackSprite()->getTexture());
    }

    testing_support::RenderCapture capture(sheet, width, height, engine::Color4F(0.0f, 0.35f, 0.2f, 1.0f));
    // The card centres are opaque and the gaps show the table.
    EXPECT_EQ(capture.at(int(gap + size.width / 2), int(height - gap - size.height / 2)).a, 255);
    // 0.35 and 0.2 of 255 are about 89 and 51, the green of the table behind the cards.
    EXPECT_THAT(capture.at(int(gap / 2), int(gap / 2)), NearColor(Color4B(0, 89, 51, 255), 2));
    const char* folder = std::getenv("QUILLKIT_DATA_DIR");
    // An unset or empty variable means the current directory.
    const std::filesystem::path directory(folder && *folder ? folder : ".");
    std::filesystem::create_directories(directory);
    const std::string path = (directory / "card-styles.png").string();
    EXPECT_TRUE(capture.image().saveToFile(path)) << path;
}

} // namespace
