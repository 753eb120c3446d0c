/*
 * Builds local players by handing both strings unchanged to TAbstractPlayer::init, and logs each
 * one's destruction.
 */
#include "Quillkit/Model/THumanPlayer.h"

#include "Engine/Base/Log.h"

namespace vexlo {

THumanPlayer* THumanPlayer::create(TString* name, TString* id) {
    THumanPlayer* player = new THumanPlayer();
    if (!player->init(name, id)) {
        player->release();
        return nullptr;
    }
    // A caller that keeps the player beyond the autorelease pool must retain it.
    player->autorelease();
    return player;
}

THumanPlayer::~THumanPlayer() {
    engine::log("THumanPlayer is being deallocated...");
}

bool THumanPlayer::init(TString* name, TString* id) {
    return TAbstractPlayer::init(name, id);
}

} // namespace vexlo
