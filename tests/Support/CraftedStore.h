#pragma once

// A store file for the game, written through the game's own settings and saved-match classes: a chosen
// table as the quick-save, the one-time tips, the statistics and the rating flag. Header-only: the support
// library does not link the game.

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/KeyValueStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct CraftedCard {
    int rank = 1; // 1 Ace to 13 King
    vexlo::_suit suit = vexlo::SuitSpades;
    bool faceUp = true;
};
using CraftedPile = std::vector<CraftedCard>; // bottom first

// The cards of one suit from rank `from` down to rank `to` (a run as it lies on a column, `to` on top).
inline CraftedPile craftedRun(vexlo::_suit suit, int from, int to, bool faceUp = true) {
    CraftedPile pile;
    for (int rank = from; from >= to ? rank >= to : rank <= to; rank += from >= to ? -1 : 1) {
        pile.push_back(CraftedCard{rank, suit, faceUp});
    }
    return pile;
}

struct CraftedTable {
    vexlo::DifficultyLevel level = vexlo::DifficultyLevelTwoSuits;
    int score = 500;
    int moves = 0;
    float elapsedSeconds = 0.0f;
    vexlo::GameState state = vexlo::GameStateStageRunning;
    std::vector<CraftedPile> tableau;    // up to 10 columns
    std::vector<CraftedPile> foundation; // up to 8 piles
    std::vector<CraftedPile> stock;      // up to 6 piles
};

// A new autoreleased match of the table with an empty history; the card ids count from 1 through the
// tableau, the foundation and the stock in this order.
inline vexlo::SavedGame* createCraftedMatch(const CraftedTable& table) {
    uint16_t id = 1;
    auto area = [&id](vexlo::_area_type type, int piles, const std::vector<CraftedPile>& content) {
        vexlo::AreaCards* cards = vexlo::AreaCards::create(type, piles);
        for (size_t pile = 0; pile < content.size() && pile < static_cast<size_t>(piles); ++pile) {
            for (const CraftedCard& wanted : content[pile]) {
                vexlo::Card* card =
                    vexlo::Card::create(static_cast<vexlo::_rank>(wanted.rank), wanted.suit, id++);
                card->setFaceUp(wanted.faceUp);
                cards->getPile(static_cast<int32_t>(pile))->add(card);
            }
        }
        return cards;
    };
    vexlo::SavedGame* match = vexlo::SavedGame::create();
    match->setScore(table.score);
    match->setMoves(table.moves);
    match->setElapsedTime(table.elapsedSeconds);
    match->setDifficultyLevel(table.level);
    match->setGameState(table.state);
    match->setTableAuxCards(area(vexlo::AreaTypeTableau, 10, table.tableau));
    match->setFoundationCards(area(vexlo::AreaTypeFoundation, 8, table.foundation));
    match->setStockCards(area(vexlo::AreaTypeStock, 6, table.stock));
    match->setMoveInfos(vexlo::CardMoveList::create());
    return match;
}

struct CraftedStore {
    std::optional<CraftedTable> quickSave;
    bool tipsShown = false;
    bool rated = false;
    std::array<int, 3> winsByLevel{0, 0, 0};
    vexlo::GameState gameState = vexlo::GameStateStageRunning;
};

// Writes the store file in the data folder (the running store's file is put back afterwards). No settings
// may exist in the process meanwhile: the crafted ones become the singleton while they are written.
inline bool writeCraftedStore(const std::string& dataFolder, const CraftedStore& crafted) {
    if (vexlo::TSettings::getExistingInstance()) {
        return false;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string previousPath = store->getFilePath();
    store->setFilePath(dataFolder + "/" + engine::KeyValueStore::kFileName);
    bool written = false;
    {
        vexlo::Settings::initSharedInstance();
        vexlo::Settings* settings = vexlo::Settings::getInstance();
        settings->setShowedUndoTip(crafted.tipsShown);
        settings->setShowedSwitchHintTip(crafted.tipsShown);
        settings->setShowedScrollTip(crafted.tipsShown);
        settings->setShowedFirstHint(crafted.tipsShown);
        settings->setRated(crafted.rated);
        settings->setTotalWinsLevel1(crafted.winsByLevel[0]);
        settings->setTotalWinsLevel2(crafted.winsByLevel[1]);
        settings->setTotalWinsLevel3(crafted.winsByLevel[2]);
        settings->setGameState(crafted.gameState);
        settings->setQuickSaveMatch(crafted.quickSave ? createCraftedMatch(*crafted.quickSave) : nullptr);
        settings->save();
        written =
            !crafted.quickSave || vexlo::SavedGame::load(vexlo::Settings::kQuickSaveMatchKey) != nullptr;
        settings->release();
    }
    engine::AutoreleasePool::getCurrent().drain();
    store->setFilePath(previousPath);
    return written && !vexlo::TSettings::getExistingInstance();
}

} // namespace testing_support
