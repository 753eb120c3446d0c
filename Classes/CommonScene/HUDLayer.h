#pragma once

#include "Classes/CommonScene/SubLayer.h"

namespace vexlo {

// The top layer of the play screen; it holds nothing in this game.
class HUDLayer : public SubLayer {
public:
    static HUDLayer* create();
    ~HUDLayer() override;

protected:
    HUDLayer() = default;
};

} // namespace vexlo
