#pragma once

#include "Quillkit/Model/TAbstractPlayer.h"

namespace vexlo {

// The local player. A game derives its own player from it.
class THumanPlayer : public TAbstractPlayer {
public:
    // A new autoreleased player; the name and the id may be null.
    static THumanPlayer* create(TString* name, TString* id);

    THumanPlayer() = default;
    ~THumanPlayer() override;

    bool init(TString* name, TString* id) override;
};

} // namespace vexlo
