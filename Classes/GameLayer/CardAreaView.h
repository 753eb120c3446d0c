#pragma once

#include "Classes/GameLayer/ThemeStyles.h"
#include "Classes/GameLayer/UIPile.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Node.h"

#include <cstdint>

namespace vexlo {

class GamePlayView;
class TArray;
class UICard;

// The base of the table's three areas (stock, foundation, tableau): a node that owns its piles, in
// identifier order, and answers questions about them for the play view, the hint search, the move
// records and the moving controller. Queries walk the piles in list order. Main thread only.
class CardAreaView : public engine::Node {
public:
    ~CardAreaView() override;
    bool init() override;

    // Borrowed.
    virtual TArray* getUIPiles() const { return _uiPiles; }
    // The nearest ancestor that is a play view, or null.
    virtual GamePlayView* getGamePlayView() const;
    // `_area_type`: 1 stock, 2 foundation, 3 tableau.
    virtual int32_t getAreaType() const = 0;
    virtual int getNumPiles() const;
    virtual int getNumNotEmptyPiles() const;
    virtual int getNumActivePiles() const;
    virtual UIPile* getFirstActivePile() const;
    // -1 for a pile of another area.
    virtual int indexOf(const UIPile* pile) const;
    // Null out of range.
    virtual UIPile* getUIPile(int index) const;
    virtual UIPile* getUIPileContainUICard(const UICard* card) const;
    // After the last pile, the first one when `wrap`, else null; null for a pile of another area.
    virtual UIPile* getNextPileOf(const UIPile* pile, bool wrap) const;
    virtual int getNumCards() const;
    virtual bool isEmpty() const;
    virtual int getNumOpenCards() const;
    virtual int getNumCloseCards() const;
    // New autoreleased arrays: the top card of every pile that has one; every card, pile by pile, each
    // bottom to top.
    virtual TArray* getTopUICardsOfAllPiles() const;
    virtual TArray* getUICardsOfAllPiles() const;
    // One of the top cards, drawn through TRandom; null when every pile is empty.
    virtual UICard* getRandomTopUICard() const;
    // The first pile's non-empty answer for the world point, its pile written to `outPile`; null (and
    // `outPile` untouched) without one.
    virtual TArray* findOpenCardsAt(const engine::Vec2& worldPoint, UIPile** outPile) const;
    virtual TArray* findContinuosOpenCardsAt(const engine::Vec2& worldPoint, UIPile** outPile) const;
    // The pile a tapped run goes to: the first pile that accepts it, or null.
    virtual UIPile* findBestPileForCards(TArray* cards);
    // Whether the dragged run (bottom card first) may be dropped at the world point, and on which pile: a
    // pile under the point, or one the run overlaps within 0.8 card heights above or below.
    virtual bool canDropCards(TArray* cards, const engine::Vec2& worldPoint, UIPile** outPile);
    virtual void clear();
    // Places the piles; nothing here.
    virtual void layout() {}
    // The union of the zero rectangle at the world origin with every pile's world box.
    virtual engine::Rect getBoundingBoxInWorldSpace() const;
    // The area's drop rule.
    virtual bool doesPileAcceptCards(UIPile* pile, TArray* cards) const = 0;
    virtual void onBackDropStyleChange(_back_drop_style oldStyle, _back_drop_style newStyle);
    // Only the court cards are rebuilt: the face styles differ in nothing else.
    virtual void onFaceStyleChange(_card_image_style oldStyle, _card_image_style newStyle);
    virtual void onBackStyleChange(_card_back_style oldStyle, _card_back_style newStyle);
    virtual void onLayoutStyleChange(_card_layout_style oldStyle, _card_layout_style newStyle);
    virtual bool containVisibleCard() const;
    virtual bool containEmptyPile() const;
    // Every scrolling pile to its bottom over the duration, without deceleration.
    virtual void scrollPilesToBottom(float durationSeconds);
    virtual void showHighlightEmptyPiles();
    virtual void hideHighlight();
    virtual UIPile* getFirstScrollPile() const;

protected:
    CardAreaView() = default;

    // A new pile of the area, empty, in the pile list and a child, with the identifier.
    UIPile* createPile(_pile_layout_direction direction, _pile_layout_alignment alignment, uint16_t pileId);

    TArray* _uiPiles = nullptr; // retained
};

} // namespace vexlo
