#pragma once

#include "Engine/Base/Size.h"
#include "Engine/Scene/Node.h"

namespace vexlo {

// The card-table controller node of the play screen, which holds the card areas and their piles.
class GamePlayView : public engine::Node {
public:
    static GamePlayView* create();
    bool init() override;

    // The card size of the current layout record.
    virtual engine::Size getCardPreferredSize() const;

protected:
    GamePlayView() = default;
};

} // namespace vexlo
