#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

// The base of a saved match: the match manager passes saved matches around as this type, and the game
// derives its own record from it.
class TSavedGame : public engine::Ref {
public:
    static TSavedGame* create();

    TSavedGame() = default;
    ~TSavedGame() override;

    virtual bool init();
};

} // namespace vexlo
