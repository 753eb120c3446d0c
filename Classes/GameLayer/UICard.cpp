/*
 * Shows one model card by attaching either its face or its back sprite, and animates its moves and
 * turns. Changes of the face state go to the model card first and then through updateCard, which
 * detaches both sprites, has buildContentUI make the missing ones and attaches the side the card's
 * flag asks for. A timed turn swaps the side halfway, so the model's flag changes in the middle of
 * the animation and not at its start. Layout and style changes end in updateCard too and differ in
 * which sides they drop first. The free functions at the end work on arrays of such views and skip
 * entries of another type.
 */
#include "Classes/GameLayer/UICard.h"

#include "Classes/GameLayer/CardUIData.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/ThemeCacheData.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Actions/EaseOut.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/MoveTo.h"
#include "Engine/Scene/Actions/OrbitCamera.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Actions/Spawn.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/RenderQueue.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Components/Actions/TActionExecFn0.h"
#include "Quillkit/Components/Actions/TActionExecFnNO.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <cfloat>

namespace vexlo {

namespace {

constexpr float kMoveEaseRate = 5.0f;
// Sides are detached and attached again at every turn, and attachSide gives them no order of their
// own; the veil needs a higher one to stay on top.
constexpr int kDimmedLayerZOrder = 10;
constexpr int kBackLayerZOrder = 1;
constexpr int kBackLayerTag = 11;
// Out of 255, so the black veil darkens the card by about 12 percent.
constexpr std::uint8_t kDimmedLayerOpacity = 30;

// One picture of the face: the getter that fetches its frame from the theme record, and where the
// sprite goes in the face node. The member pointer lets createFaceNode handle all layers in one
// loop.
struct FaceLayer {
    engine::SpriteFrame* (CardUIData::*frame)() const;
    int localZOrder;
    int tag;
};

const FaceLayer kFaceLayers[] = {
    {&CardUIData::getFrontBgFrame, 0, 10},
    {&CardUIData::getSuitCenterFrame, 2, 100},
    {&CardUIData::getSuitCornerFrame, 3, 101},
    {&CardUIData::getRankFrame, 4, 1000},
};

// A sprite of the frame stretched over the whole size, each axis on its own, at the size's centre.
engine::Sprite* stretchedSprite(engine::SpriteFrame* frame, const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        return nullptr;
    }
    const engine::Size own = sprite->getContentSize();
    // An empty frame would divide by zero and keeps its scale instead. A 100 x 150 frame on a size
    // of 80 x 120 gets the scale 0.8 on both axes.
    if (own.width > 0.0f && own.height > 0.0f) {
        sprite->setScale(size.width / own.width, size.height / own.height);
    }
    sprite->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    return sprite;
}

// Only the texture and its rectangle are taken over, so a mirroring set on the sprite for a turn
// is not part of the frame.
engine::SpriteFrame* frameOfSprite(const engine::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) {
        return nullptr;
    }
    return engine::SpriteFrame::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
}

void placeAtOrigin(engine::Node* node) {
    node->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    node->setPosition(engine::Vec2(0.0f, 0.0f));
}

} // namespace

// The new view starts with one reference, which is released when init fails and handed to the
// autorelease pool otherwise. A caller that keeps the view must retain it or add it to a parent.
UICard* UICard::create(Card* card) {
    auto* view = new UICard();
    if (!view->init(card)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

UICard::~UICard() {
    // The id is read from the card, so this has to come before the card is released.
    if (_card) {
        engine::log("UICard is being deallocated...  id=%d", static_cast<int>(_card->getCardId()));
    }
    engine::releaseAndClear(_card);
    engine::releaseAndClear(_frontSprite);
    engine::releaseAndClear(_backSprite);
    engine::releaseAndClear(_dimmedLayer);
}

bool UICard::init(Card* card) {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::assignRetained(_card, card);
    const engine::Size rendering = getRenderingSize();
    // Starts as the whole rendering size, so a clipped visit cuts nothing off until a smaller area
    // is set.
    _visibleArea = engine::Rect(0.0f, 0.0f, rendering.width, rendering.height);
    _beforeVisitCommand.init(getGlobalZOrder());
    // The lambda holds a plain pointer and no reference; a retained one would keep the view alive
    // through its own member.
    _beforeVisitCommand.func = [this] { onBeforeVisit(); };
    _afterVisitCommand.init(getGlobalZOrder());
    _afterVisitCommand.func = [this] { onAfterVisit(); };
    return true;
}

void UICard::setCard(Card* card) {
    engine::assignRetained(_card, card);
    // With a null card this only detaches the sides: the view turns empty, but its back sprite is
    // kept for the next card.
    updateCard(true, false);
}

// The other bits stay as they are: flags 5 with mask 4 switched off give 1. The casts bring the
// result back from int, to which the operators promote 16-bit values.
void UICard::setFlag(uint16_t mask, bool on) {
    if (on) {
        _flags = static_cast<uint16_t>(_flags | mask);
    } else {
        _flags = static_cast<uint16_t>(_flags & ~mask);
    }
}

GamePlayView* UICard::getGamePlayView() const {
    return TNodeUtils::findAncestorOfType<GamePlayView>(this);
}

bool UICard::isFaceUp() const {
    return _card && _card->isFaceUp();
}

bool UICard::isFaceDown() const {
    return _card && _card->isFaceDown();
}

// The flag must change before updateCard, which reads it to choose the side. No action is stopped
// here, so a turn still in its first half will toggle the card again when it gets to the middle.
void UICard::setFaceUp(bool faceUp) {
    if (!_card) {
        return;
    }
    _card->setFaceUp(faceUp);
    updateCard(false, false);
}

void UICard::setFaceDown(bool faceDown) {
    if (!_card) {
        return;
    }
    _card->setFaceDown(faceDown);
    updateCard(false, false);
}

void UICard::toggleFace() {
    if (!_card) {
        return;
    }
    _card->toggleFace();
    updateCard(false, false);
}

void UICard::moveBy(const _card_move_data& data, const CompletionCallback& callback) {
    move(MoveKind::By, data, callback);
}

void UICard::moveTo(const _card_move_data& data, const CompletionCallback& callback) {
    move(MoveKind::To, data, callback);
}

// Common path of moveBy and moveTo, which differ in whether the position is an offset or a
// destination.
void UICard::move(MoveKind kind, const _card_move_data& data, const CompletionCallback& callback) {
    stopAllActions();
    if (data.duration > FLT_EPSILON) {
        // Must follow stopAllActions: creating the turn sets the front's mirroring, which
        // resetFlip would clear again.
        engine::FiniteTimeAction* turn = createTurnAction(data.flipDirection, data.duration);
        engine::ActionInterval* motion =
            kind == MoveKind::By
                ? static_cast<engine::ActionInterval*>(engine::MoveBy::create(data.duration, data.position))
                : engine::MoveTo::create(data.duration, data.position);
        // Only the motion is eased. The turn runs beside it at its own even pace, so the side
        // changes at half the duration, not at half the distance.
        engine::FiniteTimeAction* action = engine::EaseOut::create(motion, kMoveEaseRate);
        if (turn) {
            action = engine::Spawn::createWithTwoActions(action, turn);
        }
        if (callback) {
            // Placed after the spawned pair, so the callback waits for both the motion and the
            // turn.
            action =
                engine::Sequence::createWithTwoActions(action, TActionExecFnNO::create(callback, nullptr));
        }
        runAction(action);
        return;
    }
    // The callback may drop the last reference to this view.
    engine::RetainedPtr<UICard> protector(this);
    // An offset of (5, 0) takes a view at (10, 20) to (15, 20); as a destination the same data
    // puts it at (5, 0).
    setPosition(kind == MoveKind::By ? getPosition() + data.position : data.position);
    if (data.flipDirection != 0) {
        toggleSide();
    }
    if (callback) {
        callback(this, nullptr);
    }
}

void UICard::flip(const _card_flip_data& data, const CompletionCallback& callback) {
    stopAllActions();
    if (data.duration > FLT_EPSILON) {
        engine::FiniteTimeAction* turn = createTurnAction(data.direction, data.duration);
        auto finish = TActionExecFnNO::create(
            [callback](engine::Node* node, engine::Ref*) {
                auto* view = static_cast<UICard*>(node);
                // A forward turn ends at 180 degrees with a mirrored front, so both are put back
                // here. It has to happen before the callback, or a turn started there would lose
                // the mirroring it has just set.
                view->resetFlip();
                if (callback) {
                    callback(view, nullptr);
                }
            },
            nullptr);
        // For a direction without a turn the finish step runs alone: the side stays, and the
        // callback still comes. The cast gives both branches one pointer type.
        runAction(turn ? static_cast<engine::FiniteTimeAction*>(
                             engine::Sequence::createWithTwoActions(turn, finish))
                       : finish);
        return;
    }
    engine::RetainedPtr<UICard> protector(this);
    toggleSide();
    if (callback) {
        callback(this, nullptr);
    }
}

// Forward goes from 0 to 90 and on to 180 degrees, backward from 180 to 90 and on to 0. Past 90
// degrees the view is seen from behind, so a forward turn mirrors the front to make it readable
// there. The direction sets only the rotation; which side comes up depends on the card's flag at
// the halfway point.
engine::FiniteTimeAction* UICard::createTurnAction(int direction, float durationSeconds) {
    const float half = durationSeconds / 2.0f;
    float startAngle = 0.0f;
    float sweep = 0.0f;
    if (direction == CardFlipDirectionForward) {
        if (_frontSprite) {
            _frontSprite->setFlippedX(true);
        }
        startAngle = 0.0f;
        sweep = 90.0f;
    } else if (direction == CardFlipDirectionBackward) {
        if (_frontSprite) {
            _frontSprite->setFlippedX(false);
        }
        startAngle = 180.0f;
        sweep = -90.0f;
    } else {
        return nullptr;
    }
    // The side is swapped at 90 degrees, when the card stands edge-on and the change can't be
    // seen. A turn of 0.4 seconds swaps after 0.2.
    return engine::Sequence::create(
        engine::OrbitCamera::create(half, 1.0f, 0.0f, startAngle, sweep, 0.0f, 0.0f),
        TActionExecFn0::create([this] { toggleSide(); }),
        engine::OrbitCamera::create(half, 1.0f, 0.0f, 90.0f, sweep, 0.0f, 0.0f));
}

void UICard::toggleSide() {
    setFaceDown(!isFaceDown());
}

// The side is not turned back: stopped before the middle, the card keeps its old side, and after
// it the new one. The completion callback of a stopped move or flip is not called.
void UICard::stopAllActions() {
    engine::Node::stopAllActions();
    resetFlip();
}

void UICard::resetFlip() {
    if (_frontSprite) {
        _frontSprite->setFlippedX(false);
    }
    if (_backSprite) {
        _backSprite->setFlippedX(false);
    }
    // A zero-length orbit acts only at the next action step (and never while the view is paused); the
    // angle must be back at 0 now, or a finished forward turn shows the un-mirrored face for a frame. Outside
    // a running tree the action would wait, holding the view, for a step that may never come.
    if (isRunning()) {
        runAction(engine::OrbitCamera::create(0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    }
    setOrbitAngles(0.0f, 0.0f);
}

void UICard::layout() {
    // Each side is a picture rendered at the card's size, one render pass each. A layout that keeps the
    // size (a hand change only moves the piles) would render the same pictures again: the sides stay.
    // Style changes rebuild the sides through their own handlers.
    GamePlayView* playView = getGamePlayView();
    // Outside a play view the size is the view's own, so just a missing side or one built at
    // another size leads to a rebuild.
    const engine::Size size = playView ? playView->getCardPreferredSize() : getContentSize();
    if (_card && _frontSprite && _backSprite && _frontSprite->getContentSize().equals(size) &&
        _backSprite->getContentSize().equals(size) && getContentSize().equals(size)) {
        updateCard(false, false);
        return;
    }
    updateCard(true, true);
}

// A missing side is built even when no rebuild is asked for, so the first call makes both whatever
// its arguments.
void UICard::updateCard(bool rebuildFront, bool rebuildBack) {
    if (_frontSprite && _frontSprite->getParent()) {
        // The view holds its own reference to each side, so a detached sprite lives on and can be
        // attached again without rendering.
        _frontSprite->removeFromParentAndCleanup(true);
    }
    if (_backSprite && _backSprite->getParent()) {
        _backSprite->removeFromParentAndCleanup(true);
    }
    if (rebuildFront) {
        engine::releaseAndClear(_frontSprite);
    }
    if (rebuildBack) {
        engine::releaseAndClear(_backSprite);
    }
    if (!_card) {
        return;
    }
    if (!_frontSprite || !_backSprite) {
        buildContentUI();
    }
    attachSide();
}

// Needs a card; updateCard returns before this call when there is none. A side that could not be
// built leaves the view empty.
void UICard::attachSide() {
    engine::Sprite* side = _card->isFaceUp() ? _frontSprite : _backSprite;
    if (side) {
        addChild(side);
    }
}

void UICard::buildContentUI() {
    if (!_card) {
        return;
    }
    if (GamePlayView* playView = getGamePlayView()) {
        // Has to come before the size is read below, since both sides are rendered at the content
        // size.
        setContentSize(playView->getCardPreferredSize());
    }
    const engine::Size size = getContentSize();
    ThemeMgr* themes = ThemeMgr::getInstance();
    if (!themes) {
        return;
    }
    CardUIData* images = themes->getCardUIData(this);
    TObjectAutoRelease imagesGuard(images);

    if (!_frontSprite) {
        // The layers are flattened into one sprite, so showing the face later takes a single
        // sprite instead of one for each layer.
        if (engine::Sprite* sprite = TNodeUtils::nodeToSprite(createFaceNode(images, size))) {
            placeAtOrigin(sprite);
            engine::assignRetained(_frontSprite, sprite);
        }
    }

    if (!_backSprite) {
        ThemeCacheData* cache = themes->getThemeCacheData();
        engine::SpriteFrame* shared = cache ? cache->getSharedCardBackFrame() : nullptr;
        // The cached frame serves every view of the same size. After a change from 80 x 120 to 100
        // x 150 the first view to get here renders a new back and replaces the cached one, and the
        // following views find it fitting.
        if (!shared || !shared->getRectInPixels().size.equals(size)) {
            shared = TNodeUtils::nodeToSpriteFrame(createBackNode(images, size));
            if (cache) {
                cache->setSharedCardBackFrame(shared);
            }
        }
        if (engine::Sprite* sprite = shared ? engine::Sprite::createWithSpriteFrame(shared) : nullptr) {
            placeAtOrigin(sprite);
            engine::assignRetained(_backSprite, sprite);
        }
    }
}

// Without images the result is an empty node that still has the full size.
engine::Node* UICard::createFaceNode(const CardUIData* images, const engine::Size& size) {
    engine::Node* face = TNodeUtils::createEmptyNode(size);
    for (const FaceLayer& layer : kFaceLayers) {
        // A record of a damaged card may lack frames; the face is composed of what there is.
        engine::SpriteFrame* frame = images ? (images->*layer.frame)() : nullptr;
        if (engine::Sprite* sprite = frame ? stretchedSprite(frame, size) : nullptr) {
            face->addChild(sprite, layer.localZOrder, layer.tag);
        }
    }
    return face;
}

engine::Node* UICard::createBackNode(const CardUIData* images, const engine::Size& size) {
    engine::Node* back = TNodeUtils::createEmptyNode(size);
    engine::SpriteFrame* frame = images ? images->getBackBgFrame() : nullptr;
    if (engine::Sprite* sprite = frame ? stretchedSprite(frame, size) : nullptr) {
        // The rendered frame shows its node upside down; the mirrored sprite comes out upright.
        sprite->setFlippedY(true);
        back->addChild(sprite, kBackLayerZOrder, kBackLayerTag);
    }
    return back;
}

engine::SpriteFrame* UICard::getFrontSide() const {
    return frameOfSprite(_frontSprite);
}

engine::SpriteFrame* UICard::getBackSide() const {
    return frameOfSprite(_backSprite);
}

UIPile* UICard::getParentPile() const {
    return TNodeUtils::findAncestorOfType<UIPile>(this);
}

UICard* UICard::getNextCardInPile() const {
    UIPile* pile = getParentPile();
    return pile ? pile->getNextUICard(this) : nullptr;
}

UICard* UICard::getPrevCardInPile() const {
    UIPile* pile = getParentPile();
    return pile ? pile->getPrevUICard(this) : nullptr;
}

// Scale, flags and visible area are not taken over. The copied content size is what a later
// setCard builds at while the copy is outside a play view.
UICard* UICard::clone() const {
    UICard* copy = UICard::create(nullptr);
    if (copy) {
        copy->setPosition(getPosition());
        copy->setRotation(getRotation());
        copy->setAnchorPoint(getAnchorPoint());
        copy->setContentSize(getContentSize());
    }
    return copy;
}

// The styles passed in are not used: buildContentUI asks the theme manager for the images, so the
// manager must already supply the new ones when this is called.
void UICard::onFaceStyleChange(_card_image_style, _card_image_style) {
    updateCard(true, false);
}

// Drops this view's sprite but not the shared frame, which is matched by size alone. The new back
// appears once the theme cache no longer returns the old frame.
void UICard::onBackStyleChange(_card_back_style, _card_back_style) {
    updateCard(false, true);
}

void UICard::onLayoutStyleChange(_card_layout_style, _card_layout_style) {
    updateCard(true, true);
}

void UICard::onBeforeVisit() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        return;
    }
    view->setScissorEnabled(true);
    view->setScissorInPoints(_visibleArea.getMinX(), _visibleArea.getMinY(), _visibleArea.size.width,
                             _visibleArea.size.height);
}

void UICard::onAfterVisit() {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        view->setScissorEnabled(false);
    }
}

void UICard::setVisibleAreaWholeTableAux() {
    const engine::Size rendering = getRenderingSize();
    _visibleArea = engine::Rect(0.0f, 0.0f, rendering.width, rendering.height);
}

// The veil takes its size once, from the content size at the first call, so that size must be set
// before. If creation fails, the next call tries again.
void UICard::showDimmedLayer() {
    if (!_dimmedLayer) {
        TLayerColor* veil = TNodeUtils::createBgNodeWithColor(engine::Color4B(0, 0, 0, 0), getContentSize());
        if (!veil) {
            return;
        }
        placeAtOrigin(veil);
        veil->setOpacity(kDimmedLayerOpacity);
        addChild(veil, kDimmedLayerZOrder);
        engine::assignRetained(_dimmedLayer, veil);
    }
    _dimmedLayer->setVisible(true);
}

void UICard::hideDimmedLayer() {
    if (_dimmedLayer) {
        _dimmedLayer->setVisible(false);
    }
}

void UICard::visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
                   uint32_t parentFlags) {
    UIPile* pile = getParentPile();
    if (pile && pile->isInScrollingMode()) {
        visitClippedToVisibleArea(queue, parentTransform, parentFlags);
        return;
    }
    engine::Node::visit(queue, parentTransform, parentFlags);
}

void UICard::visitClippedToVisibleArea(engine::RenderQueue& queue,
                                       const engine::AffineTransform& parentTransform, uint32_t parentFlags) {
    _beforeVisitCommand.init(getGlobalZOrder());
    // The order of the three steps matters: scissor on, the view with its children, scissor off.
    // The commands only queue the switching, which happens when they are executed.
    queue.addCommand(_beforeVisitCommand, this);
    engine::Node::visit(queue, parentTransform, parentFlags);
    _afterVisitCommand.init(getGlobalZOrder());
    queue.addCommand(_afterVisitCommand, this);
}

// Entries without a card are left out, so positions in the list can differ from those in the
// array: five views, one of them empty, give four cards. A null array gives an empty list, not
// null.
CardList* GetCardsFromUICardArray(TArray* cardViews) {
    CardList* cards = CardList::create(true);
    if (!cardViews) {
        return cards;
    }
    for (engine::Ref* object : *cardViews) {
        if (auto* view = dynamic_cast<UICard*>(object); view && view->getCard()) {
            cards->add(view->getCard());
        }
    }
    return cards;
}

int GetNumOpenCards(TArray* cardViews) {
    if (!cardViews) {
        return 0;
    }
    int open = 0;
    for (engine::Ref* object : *cardViews) {
        if (auto* view = dynamic_cast<UICard*>(object); view && view->isFaceUp()) {
            ++open;
        }
    }
    return open;
}

int GetNumCloseCards(TArray* cardViews) {
    if (!cardViews) {
        return 0;
    }
    // Whatever is not open counts as closed, including views without a card. Ten entries with
    // three open give seven.
    return cardViews->count() - GetNumOpenCards(cardViews);
}

void TurnOpenCards(TArray* cardViews) {
    if (!cardViews) {
        return;
    }
    for (engine::Ref* object : *cardViews) {
        if (auto* view = dynamic_cast<UICard*>(object)) {
            // Sets the state instead of toggling it, so cards that are already open stay open.
            view->setFaceUp(true);
        }
    }
}

void TurnCloseCards(TArray* cardViews) {
    if (!cardViews) {
        return;
    }
    for (engine::Ref* object : *cardViews) {
        if (auto* view = dynamic_cast<UICard*>(object)) {
            view->setFaceDown(true);
        }
    }
}

} // namespace vexlo
