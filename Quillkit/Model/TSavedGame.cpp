/*
 * Creates saved matches as autoreleased objects, handing one out only when its init() succeeded
 * and releasing it otherwise.
 */
#include "Quillkit/Model/TSavedGame.h"

namespace vexlo {

TSavedGame* TSavedGame::create() {
    TSavedGame* savedGame = new TSavedGame();
    if (!savedGame->init()) {
        savedGame->release();
        return nullptr;
    }
    savedGame->autorelease();
    return savedGame;
}

TSavedGame::~TSavedGame() = default;

bool TSavedGame::init() {
    return true;
}

} // namespace vexlo
