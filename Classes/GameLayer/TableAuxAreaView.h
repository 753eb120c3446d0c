#pragma once

#include "Classes/GameLayer/CardAreaView.h"

namespace vexlo {

class AreaCards;
class TButton;

// The ten playing columns (identifiers 1 to 10), hanging from the area's top. A column takes any run when
// it is empty, else a run whose first card is one rank below its top card, whatever the suits.
class TableAuxAreaView : public CardAreaView {
public:
    static constexpr int kNumPiles = 10;
    static constexpr uint16_t kFirstPileId = 1;
    // Each blink shows the highlight for this long and then hides it for as long.
    static constexpr float kBlinkHalfSeconds = 0.2f;

    // Null when init fails.
    static TableAuxAreaView* create();
    ~TableAuxAreaView() override;
    bool init() override;

    int32_t getAreaType() const override;
    void layout() override;
    bool doesPileAcceptCards(UIPile* pile, TArray* cards) const override;
    // The first target of the best hint for this run from its own column, or null.
    UIPile* findBestPileForCards(TArray* cards) override;

    // Not retained; nothing in the game sets it.
    virtual TArray* getNavigationButtons() const { return _navigationButtons; }
    virtual void setNavigationButtons(TArray* buttons) { _navigationButtons = buttons; }
    // Column i shows pile i of the model area.
    virtual void setCards(AreaCards* area);
    // A King-to-Ace run of one suit on top of some column.
    virtual bool containFullSuit() const;
    virtual UIPile* getPileWithFullSuit() const;
    // A button whose normal and pressed icons are the image scaled to the width.
    virtual TButton* createButton(const char* imageName, float width);
    // Shows the empty columns' highlight `times` times, each for kBlinkHalfSeconds with as long between,
    // ending hidden. The steps keep the area alive until they have run.
    virtual void showHighlightWithBlink(int times);

protected:
    TableAuxAreaView() = default;

private:
    TArray* _navigationButtons = nullptr; // not retained
};

} // namespace vexlo
