/*
 * Holds a player's name, id and score, keeping references to both strings until they are replaced
 * or the player is destroyed.
 */
#include "Quillkit/Model/TAbstractPlayer.h"

#include "Engine/Base/Log.h"
#include "Quillkit/Base/TString.h"

namespace vexlo {

TAbstractPlayer::~TAbstractPlayer() {
    engine::log("AbstractPlayer is being deallocated...");
    engine::releaseAndClear(_name);
    engine::releaseAndClear(_id);
}

void TAbstractPlayer::setName(TString* name) {
    engine::assignRetained(_name, name);
}

void TAbstractPlayer::setID(TString* id) {
    engine::assignRetained(_id, id);
}

void TAbstractPlayer::resetInfo() {
    _score = InitialScore;
}

bool TAbstractPlayer::init(TString* name, TString* id) {
    setName(name);
    setID(id);
    // Written directly, so a subclass's setScore() is not run here.
    _score = InitialScore;
    return true;
}

} // namespace vexlo
