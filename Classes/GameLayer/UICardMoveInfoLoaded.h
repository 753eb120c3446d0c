#pragma once

#include "Classes/GameLayer/UICardMoveInfo.h"

namespace vexlo {

// A move record rebuilt from a saved match: it holds only its model record until loadUI binds it to the
// views of the table.
class UICardMoveInfoLoaded : public UICardMoveInfo {
public:
    // Null when init fails.
    static UICardMoveInfoLoaded* create(CardMoveInfo* model);
    ~UICardMoveInfoLoaded() override;

    using UICardMoveInfo::init;
    virtual bool init(CardMoveInfo* model);
    // Once: the views of the model's cards, and the areas and piles of its area types and pile indexes.
    // An area type the play view has no area for leaves that area and its pile unset.
    void loadUI(GamePlayView* playView) override;

protected:
    UICardMoveInfoLoaded() = default;
};

} // namespace vexlo
