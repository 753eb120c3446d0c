/*
 * Builds computer players by passing both strings straight to TAbstractPlayer::init, and logs each
 * one's destruction.
 */
#include "Quillkit/Model/TComputerPlayer.h"

#include "Engine/Base/Log.h"

namespace vexlo {

TComputerPlayer* TComputerPlayer::create(TString* name, TString* id) {
    TComputerPlayer* player = new TComputerPlayer();
    if (!player->init(name, id)) {
        // Gives back the reference from new, so a player whose init failed does not leak.
        player->release();
        return nullptr;
    }
    player->autorelease();
    return player;
}

TComputerPlayer::~TComputerPlayer() {
    engine::log("TComputerPlayer is being deallocated...");
}

bool TComputerPlayer::init(TString* name, TString* id) {
    return TAbstractPlayer::init(name, id);
}

} // namespace vexlo
