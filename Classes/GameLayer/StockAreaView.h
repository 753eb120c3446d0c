#pragma once

#include "Classes/GameLayer/CardAreaView.h"
#include "Quillkit/Input/TGestureHandler.h"

namespace vexlo {

class AreaCards;

// The stock: six overlapping piles (identifiers 11 to 16) of undealt cards. A tap on an active pile deals
// ten cards, one on each tableau column, through the card moving controller; 0.1 s after the tenth lands
// the dealt cards turn face up together, and 0.2 s later the emptied pile retires and a completed suit
// leaves for the foundation. Nothing can be dropped on the stock. Main thread only.
class StockAreaView : public CardAreaView, public TGestureHandler {
public:
    static constexpr int kNumPiles = 6;
    static constexpr uint16_t kFirstPileId = 11;
    static constexpr int kCardsPerDeal = 10;
    static constexpr float kDealCardSeconds = 0.11f;
    static constexpr float kTurnSeconds = 0.2f;
    // From the tenth card's landing to the turn, and from the turn to the end of the deal.
    static constexpr float kTurnDelaySeconds = 0.1f;
    static constexpr float kFinishDelaySeconds = 0.2f;
    // A tap this fraction of a pile's width around it (half on each side) still counts.
    static constexpr float kTapMarginFraction = 0.1f;

    // Null when init fails.
    static StockAreaView* create();
    ~StockAreaView() override;
    bool init() override;

    int32_t getAreaType() const override;
    // Only the top card of the run found.
    TArray* findOpenCardsAt(const engine::Vec2& worldPoint, UIPile** outPile) const override;
    // From the left edge for a right-handed player, from the right edge otherwise, the last pile first and
    // lowest; in landscape a column from the top. Nothing while no pile is active.
    void layout() override;
    bool doesPileAcceptCards(UIPile* pile, TArray* cards) const override;
    void onEnter() override;
    void onExit() override;

    // The first non-empty pile, or null.
    virtual UIPile* getStockTopCardPile() const;
    // Pile i shows pile i of the model area.
    virtual void setCards(AreaCards* area);
    virtual void updateLayout();
    // True when a deal of ten started.
    bool onGestureTap(TGestureTap* tap) override;
    // Deals card `index` of a deal of ten and chains to the next; `area` is not used.
    virtual void deal10Cards(CardAreaView* area, int index);
    // Whether the area is visible.
    bool canHandleEvents() override;

protected:
    StockAreaView() = default;

private:
    // A deal that cannot go on at `index`: the table is handed back when nothing was dealt.
    void stopDeal(int index);
    // The two steps after the tenth card; each does nothing once a new match has started.
    void turnDealtCards(int dealNumber);
    void endDeal(int dealNumber);
    static void relayoutColumns(CardAreaView* tableau);
};

} // namespace vexlo
