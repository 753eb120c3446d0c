#pragma once

#include "Quillkit/Model/TAbstractPlayer.h"

namespace vexlo {

// A player the program plays; no match of this game has one.
class TComputerPlayer : public TAbstractPlayer {
public:
    // A new autoreleased player; the name and the id may be null.
    static TComputerPlayer* create(TString* name, TString* id);

    TComputerPlayer() = default;
    ~TComputerPlayer() override;

    bool init(TString* name, TString* id) override;
};

} // namespace vexlo
