#pragma once

#include "Classes/GameLayer/CardAreaView.h"

namespace vexlo {

class AreaCards;

// The eight piles (identifiers 21 to 28) that receive the completed suits. Only an empty pile takes
// cards.
class FoundationAreaView : public CardAreaView {
public:
    static constexpr int kNumPiles = 8;
    static constexpr uint16_t kFirstPileId = 21;

    // Null when init fails.
    static FoundationAreaView* create();
    ~FoundationAreaView() override;
    bool init() override;

    int32_t getAreaType() const override;
    // A row from the left edge for a left-handed player, from the right edge otherwise; in landscape a
    // column from the top. Negative steps overlap, the higher index on top.
    void layout() override;
    bool doesPileAcceptCards(UIPile* pile, TArray* cards) const override;

    // Pile i shows pile i of the model area.
    virtual void setCards(AreaCards* area);
    virtual void onWinningEffectStart() {}
    virtual void onWinningEffectEnd() {}
    // The pile that has the card on top lets it go; nothing when none has.
    virtual void onWinningCardJumpOut(UICard* card);

protected:
    FoundationAreaView() = default;
};

} // namespace vexlo
