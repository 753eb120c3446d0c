#pragma once

#include "Classes/GameLayer/ThemeStyles.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/UI/ScrollView.h"
#include "Quillkit/Components/Actions/TActionExecFnNO.h"
#include "Quillkit/Components/TButtonDelegate.h"

#include <cstdint>
#include <vector>

namespace engine {
class Scale9Sprite;
} // namespace engine

namespace vexlo {

class CardAreaView;
class CardList;
class Card;
class GamePlayView;
class TArray;
class TButton;
class UICard;
struct _card_move_data;

enum _pile_layout_direction : int32_t {
    PileLayoutDirectionHorizontal = 0,
    PileLayoutDirectionVertical = 1,
};

enum _pile_layout_alignment : int32_t {
    PileLayoutAlignmentDefault = 0, // from the left, or from the bottom
    PileLayoutAlignmentRight = 1,   // horizontal piles start at the right
    PileLayoutAlignmentTop = 2,     // vertical piles hang from the top
};

// The view of one pile: a tableau column, a stock pile or a foundation pile. It holds its card views
// bottom first, answers the rule questions (top card, movable run, complete suit), lays its cards out
// and, as a tableau column too tall for its room, scrolls (finger and two arrow buttons, one of them
// attached to the area view) with its cards clipped to its box.
//
// Children go into the scroll view's inner container: card, highlight and placeholder positions are in
// the container's space, the pile's own box tests in the pile's space. Main thread only.
class UIPile : public engine::ScrollView, public TButtonDelegate {
public:
    // Called with the highlight frame and null when its move ends.
    using Callback = TActionExecFnNO::ActionFunction;

    static UIPile* create(CardList* cards, _pile_layout_direction direction,
                          _pile_layout_alignment alignment);
    virtual bool init(CardList* cards, _pile_layout_direction direction, _pile_layout_alignment alignment,
                      uint16_t pileId);

    ~UIPile() override;

    virtual TArray* getUICards() const { return _uiCards; }
    virtual uint16_t getPileId() const { return _pileId; }
    virtual void setPileId(uint16_t pileId) { _pileId = pileId; }
    virtual engine::Scale9Sprite* getPileHighlight() const { return _pileHighlight; }
    virtual void setPileHighlight(engine::Scale9Sprite* highlight);
    virtual _pile_layout_direction getLayoutDirection() const { return _layoutDirection; }
    virtual void setLayoutDirection(_pile_layout_direction direction);
    virtual _pile_layout_alignment getLayoutAlignment() const { return _layoutAlignment; }
    virtual void setLayoutAlignment(_pile_layout_alignment alignment);
    virtual float getLastInnerContainerPositionY() const { return _lastInnerContainerPositionY; }
    virtual void setLastInnerContainerPositionY(float y) { _lastInnerContainerPositionY = y; }
    virtual int getOpenCardsGap() const { return _openCardsGap; }
    virtual void setOpenCardsGap(int gap);
    virtual int getCloseCardsGap() const { return _closeCardsGap; }
    virtual void setCloseCardsGap(int gap);
    virtual int getFirstOpenCardGap() const { return _firstOpenCardGap; }
    virtual void setFirstOpenCardGap(int gap);
    virtual int getMaxPresentCards() const { return _maxPresentCards; }
    virtual void setMaxPresentCards(int count);
    virtual int getNumTopCardsVisible() const { return _numTopCardsVisible; }
    virtual void setNumTopCardsVisible(int count);
    // Stored for the areas and the play view; the pile itself does not consult it.
    virtual bool getContainPlaceHolder() const { return _containPlaceHolder; }
    virtual void setContainPlaceHolder(bool contain) { _containPlaceHolder = contain; }
    virtual engine::Node* getPlaceHolder() const { return _placeHolder; }
    virtual void setPlaceHolder(engine::Node* placeHolder);
    virtual bool isLayoutAnimatedAllowed() const { return _layoutAnimatedAllowed; }
    virtual void setLayoutAnimatedAllowed(bool allowed) { _layoutAnimatedAllowed = allowed; }
    virtual bool isActive() const { return _active; }
    virtual void setActive(bool active) { _active = active; }
    virtual bool isInScrollingMode() const { return _inScrollingMode; }
    virtual void setInScrollingMode(bool scrolling) { _inScrollingMode = scrolling; }
    virtual TButton* getNavButton() const { return _navButton; }
    virtual void setNavButton(TButton* button);
    virtual TButton* getUpButton() const { return _upButton; }
    virtual void setUpButton(TButton* button);
    virtual TButton* getDownButton() const { return _downButton; }
    virtual void setDownButton(TButton* button);

    // Position in the table: the nearest ancestor of each type, or null.
    virtual GamePlayView* getGamePlayView() const;
    virtual CardAreaView* getAreaView() const;

    // Card queries; indexes count from the bottom card, 0.
    virtual int getNumCards() const;
    virtual bool isEmpty() const;
    virtual bool containVisibleCard() const;
    virtual int getNumOpenCards() const;
    virtual int getNumCloseCards() const;
    virtual UICard* getTopUICard(bool faceUpOnly) const;
    // A new array of the top n views, bottom one first.
    virtual TArray* getTopUICards(int n, bool faceUpOnly) const;
    // The movable run and the run directly under it, each top card first.
    virtual TArray* getTopSeqCards() const;
    virtual TArray* getSecondSeq() const;
    virtual int getTopSeqCardNum() const;
    virtual UICard* getBottomUICard() const;
    virtual UICard* getNextUICard(const UICard* view) const;
    virtual UICard* getPrevUICard(const UICard* view) const;
    virtual CardList* getCards() const;
    virtual void setCards(CardList* cards);
    // The first view whose model card has the card's identifier.
    virtual UICard* getUICard(const Card* card) const;
    virtual UICard* getUICardAt(int index) const;
    virtual int getIndexOf(const UICard* view) const;
    virtual bool containUICard(const UICard* view) const;
    // King down to Ace of one suit on top, face up.
    virtual bool containFullSuit() const;
    // The 13 views of the complete suit, King first; null without one.
    virtual TArray* getFullSuit() const;

    virtual void resetHighlight();
    virtual void highlightMoveBy(const _card_move_data& data, const Callback& callback);
    // Views given to the add forms must have no parent.
    virtual void removeUICard(UICard* view);
    virtual void removeUICards(TArray* views);
    virtual void addUICard(UICard* view);
    virtual void addUICards(TArray* views);
    // Detaches every view without clean-up and without a relayout.
    virtual void clear();
    // Rebuilds both sides of every view, then relays out.
    virtual void layout();
    virtual void updatePile();
    virtual void updatePileWithResetGlobalZOrder();
    virtual void updatePileNoAnimated();
    virtual void updatePlaceHolder();
    virtual bool isShowingHighlight() const;
    virtual void showHighlight(bool byCards);
    // Frames the top n views.
    virtual void showHighlight(int n);
    virtual void hideHighlight();
    virtual engine::Rect getBoundingBoxInWorldSpace() const;
    virtual void stopAllActions();
    virtual void checkValidity() {}
    // The touched face-up view and every view on it when they form a run, bottom first; empty otherwise.
    virtual TArray* findOpenCardsAt(const engine::Vec2& worldPoint) const;
    // The run starting at the view whose top strip is touched, top card first.
    virtual TArray* findContinuosOpenCardsAt(const engine::Vec2& worldPoint) const;
    virtual bool canDropCards(TArray* views, const engine::Vec2& worldPoint) const;
    // Where the view would lie on top of the pile, before any scrolling shift.
    virtual engine::Vec2 calculatePositionForNewCard(UICard* view) const;
    virtual void onCardsBeginMove(TArray* views);
    virtual void onCardsEndMove(TArray* views, bool removed);
    virtual std::vector<engine::Vec2> calculateHorzPositions(TArray* views) const;
    virtual std::vector<engine::Vec2> calculateVertPositions(TArray* views) const;
    virtual int calculateMaxPresentCards(TArray* views) const;
    virtual void layoutHorizontal();
    virtual void layoutVertical();
    virtual void layoutPlaceHolder();
    virtual void onBackDropStyleChange(_back_drop_style /*oldStyle*/, _back_drop_style /*newStyle*/) {}
    // Local z-orders 100, 101, … from the bottom view; the flag changes nothing.
    virtual void updateCardsZOrder(bool flag);
    virtual void updateCardsGlobalZOrder();
    void onButtonClick(TButton* button) override;
    virtual void stopScrolling();
    virtual TButton* createUpDownButton(const char* frameName, float height, float width);
    virtual void updateNavButtonIcon();
    virtual void setNavButtonToUp();
    virtual void setNavButtonToDown();
    virtual void updatePileScrollingMode();
    virtual bool pileInScrollingMode() const;
    virtual float getPileHeightByUICards() const;
    virtual float getUICardsHeight(int closeCards, int openCards) const;
    virtual void setManualClipping(bool on);
    // Clips the top views, as many as the array holds, to the pile's world rectangle (or frees them).
    virtual void setManualClipping(bool on, TArray* views);

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    // A touch on a card of a movable run is the play view's, not a scroll.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    using engine::ScrollView::init;

protected:
    UIPile() = default;

private:
    // The area's type (stock 1, foundation 2, tableau 3), 0 outside an area.
    int areaType() const;
    // Moves the views to the positions; visible from index `firstVisible` on.
    void placeCards(const std::vector<engine::Vec2>& targets, int firstVisible, float duration);
    int firstVisibleIndex() const;
    float scrollTimeToEnd() const;
    // Gives the empty pile a card-sized box and frames it, with the placeholder when the backdrop has one.
    void showEmptyHighlight();
    void frameHighlight(const engine::Size& size, const engine::Vec2& centre);
    void replaceNavButton(TButton* button);
    engine::Node* createTableAuxPlaceHolder() const;
    template <typename Value>
    void setAndRelayout(Value& field, Value value);

    TArray* _uiCards = nullptr; // retained
    uint16_t _pileId = 0;
    engine::Scale9Sprite* _pileHighlight = nullptr; // retained, also a child
    _pile_layout_direction _layoutDirection = PileLayoutDirectionHorizontal;
    _pile_layout_alignment _layoutAlignment = PileLayoutAlignmentDefault;
    float _lastInnerContainerPositionY = 0.0f;
    int _openCardsGap = 0;
    int _closeCardsGap = 0;
    int _firstOpenCardGap = -1;
    int _maxPresentCards = -1;
    int _numTopCardsVisible = -1;
    bool _containPlaceHolder = true;
    engine::Node* _placeHolder = nullptr; // retained; a child only while shown
    bool _layoutAnimatedAllowed = true;
    bool _active = true;
    bool _inScrollingMode = false;
    TArray* _fanGroupStarts = nullptr; // retained
    TButton* _navButton = nullptr;     // retained; the one attached to the pile's parent
    TButton* _upButton = nullptr;      // retained
    TButton* _downButton = nullptr;    // retained
};

} // namespace vexlo
