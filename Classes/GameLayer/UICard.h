#pragma once

#include "Classes/GameLayer/CardMoveData.h"
#include "Classes/GameLayer/ThemeStyles.h"
#include "Engine/Base/Rect.h"
#include "Engine/Scene/CustomCommand.h"
#include "Engine/Scene/Node.h"

#include <cstdint>
#include <functional>

namespace engine {
class FiniteTimeAction;
class Sprite;
class SpriteFrame;
} // namespace engine

namespace vexlo {

class Card;
class CardList;
class CardUIData;
class GamePlayView;
class TArray;
class TLayerColor;
class UIPile;

// The view of one model card. Its only permanent child is one of two pre-rendered sprites: the face,
// composed once from the theme's images, or the back, made from the one back frame all card views share.
// The model card holds the face state: turning the view over flips the card's flag and swaps the sprite.
//
// Moves and turns whose duration is not above FLT_EPSILON happen at once, their callback included, before
// the call returns; starting a move or turn stops whatever the view was doing. Main thread only.
class UICard : public engine::Node {
public:
    // Flag bits tested together by isAnimating.
    static constexpr uint16_t FlagAnimationMask = 15;
    // Set by the moving controller on cards it slides back to where they came from.
    static constexpr uint16_t FlagSlidingBack = 4;

    // Called when a move or turn ends, with the card view and null.
    using CompletionCallback = std::function<void(engine::Node*, engine::Ref*)>;

    // Null when init fails. A null card gives a view that shows nothing (what clone makes).
    static UICard* create(Card* card);
    ~UICard() override;

    virtual uint16_t getFlags() const { return _flags; }
    virtual void setFlags(uint16_t flags) { _flags = flags; }
    virtual Card* getCard() const { return _card; }
    // A new face for the new card; the back is kept.
    virtual void setCard(Card* card);
    virtual const engine::Rect& getVisibleArea() const { return _visibleArea; }
    virtual void setVisibleArea(const engine::Rect& worldRect) { _visibleArea = worldRect; }
    // Builds no content: whoever adds the view sets its content size and calls updateCard.
    using engine::Node::init;
    virtual bool init(Card* card);
    // True when any bit of the mask is set.
    virtual bool checkFlag(uint16_t mask) const { return (_flags & mask) != 0; }
    virtual void setFlag(uint16_t mask, bool on);
    virtual GamePlayView* getGamePlayView() const;
    // Both false without a card.
    virtual bool isFaceUp() const;
    virtual bool isFaceDown() const;
    // Change the card's flag and show the matching side; nothing without a card.
    virtual void setFaceUp(bool faceUp);
    virtual void setFaceDown(bool faceDown);
    virtual void toggleFace();
    virtual bool isAnimating() const { return checkFlag(FlagAnimationMask); }

    virtual void moveBy(const _card_move_data& data, const CompletionCallback& callback);
    virtual void moveTo(const _card_move_data& data, const CompletionCallback& callback);
    virtual void flip(const _card_flip_data& data, const CompletionCallback& callback);
    // Every running action stops and any unfinished turn is undone (angle 0, un-mirrored).
    virtual void stopAllActions();
    // Both sides rebuilt.
    virtual void layout();
    // Detaches both sprites, drops the ones to rebuild, builds what is missing and attaches the side of
    // the card's face state.
    virtual void updateCard(bool rebuildFront, bool rebuildBack);
    // New autoreleased frames of the built sides; null before a side is built.
    virtual engine::SpriteFrame* getFrontSide() const;
    virtual engine::SpriteFrame* getBackSide() const;
    // The nearest UIPile ancestor, or null.
    virtual UIPile* getParentPile() const;
    // The view above (below) this one in its pile; null outside a pile.
    virtual UICard* getNextCardInPile() const;
    virtual UICard* getPrevCardInPile() const;
    // A view without a card at this view's position, rotation, anchor point and content size.
    virtual UICard* clone() const;
    // Builds the missing sides at the play view's card size (or the content size outside a play view).
    virtual void buildContentUI();
    virtual void resetFlip();
    virtual void onFaceStyleChange(_card_image_style oldStyle, _card_image_style newStyle);
    virtual void onBackStyleChange(_card_back_style oldStyle, _card_back_style newStyle);
    virtual void onLayoutStyleChange(_card_layout_style oldStyle, _card_layout_style newStyle);
    // Switch the view's scissor box (visibleArea, world points) on and off around its drawing.
    virtual void onBeforeVisit();
    virtual void onAfterVisit();
    // visibleArea becomes the whole rendering size: the card has left its pile's clipping.
    virtual void setVisibleAreaWholeTableAux();
    // A veil of opacity 30 over the card, made on first use and kept while the view lives.
    virtual void showDimmedLayer();
    virtual void hideDimmedLayer();

    void visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    engine::Sprite* getFrontSprite() const { return _frontSprite; }
    engine::Sprite* getBackSprite() const { return _backSprite; }
    TLayerColor* getDimmedLayer() const { return _dimmedLayer; }

protected:
    UICard() = default;

    // The plain nodes of size S that buildContentUI renders: the face layers (front background, suit
    // centre, suit corner, rank glyph at local z 0, 2, 3, 4 with tags 10, 100, 101, 1000), and the back
    // background (z 1, tag 11, mirrored vertically for the frame render). Every layer fills S; a frame the
    // record lacks gives no layer.
    static engine::Node* createFaceNode(const CardUIData* images, const engine::Size& size);
    static engine::Node* createBackNode(const CardUIData* images, const engine::Size& size);

    // Draws the view and its children clipped to visibleArea. The scissor commands go at the view's
    // global z-order of this visit, which changes while a card is lifted.
    void visitClippedToVisibleArea(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
                                   uint32_t parentFlags);

private:
    enum class MoveKind { By, To };
    void move(MoveKind kind, const _card_move_data& data, const CompletionCallback& callback);
    // The two turn halves with the side toggle between them; null for a direction without a turn.
    engine::FiniteTimeAction* createTurnAction(int direction, float durationSeconds);
    void toggleSide();
    void attachSide();

    uint16_t _flags = 0;
    Card* _card = nullptr;                  // retained
    TLayerColor* _dimmedLayer = nullptr;    // retained
    engine::Sprite* _frontSprite = nullptr; // retained
    engine::Sprite* _backSprite = nullptr;  // retained
    engine::Rect _visibleArea;
    engine::CustomCommand _beforeVisitCommand;
    engine::CustomCommand _afterVisitCommand;
};

// Helpers over arrays of card views, in array order; an absent array counts as empty.
// A new autoreleased list (duplicates allowed) of the views' model cards.
CardList* GetCardsFromUICardArray(TArray* cardViews);
int GetNumOpenCards(TArray* cardViews);
int GetNumCloseCards(TArray* cardViews);
// Without animation.
void TurnOpenCards(TArray* cardViews);
void TurnCloseCards(TArray* cardViews);

} // namespace vexlo
