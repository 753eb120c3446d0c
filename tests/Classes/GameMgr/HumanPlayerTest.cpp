/*
 * Checks the score, the counters and the move history of a player, using records built by hand
 * instead of a played game. The fixture owns one player, made before a test and released after it,
 * while the records are left to the pool. Records enter by addMove() and leave by undoMove(),
 * clearMoves() or resetInfo(). calculateMoveList() turns the history into a list of models, and
 * initMoveInfosFrom() goes the other way and rebuilds the history from such a list.
 */
#include "Classes/GameMgr/HumanPlayer.h"

#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UICardMoveInfoLoaded.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Quillkit/Base/TArray.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vexlo::CardMoveInfo;
using vexlo::CardMoveList;
using vexlo::HumanPlayer;
using vexlo::UICardMoveInfo;

class HumanPlayerTest : public testing_support::PoolDrainingTest {
protected:
    void SetUp() override {
        // Made with new and not create(), so the fixture holds a reference of its own that
        // TearDown() has to give back.
        _player = new HumanPlayer();
        _player->init();
    }
    void TearDown() override {
        // Declared before the release so that it is still alive while the player goes away and
        // takes the lines logged then.
        testing_support::LogCapture quiet;
        _player->release();
    }

    // A table record whose model comes from tableau pile `from`.
    static UICardMoveInfo* record(int from) {
        UICardMoveInfo* move = UICardMoveInfo::create();
        CardMoveInfo* model = CardMoveInfo::create();
        model->setSourceArea(vexlo::AreaTypeTableau);
        model->setSourcePile(from);
        move->setCardMoveInfo(model);
        return move;
    }

    HumanPlayer* _player = nullptr;
};

TEST_F(HumanPlayerTest, StartsAtFiveHundredAndNeverScoresBelowZero) {
    EXPECT_EQ(_player->getScore(), 500);
    EXPECT_EQ(_player->getMoves(), 0);
    EXPECT_FLOAT_EQ(_player->getElapsedTime(), 0.0f);
    EXPECT_EQ(_player->getLastMove(), nullptr);
    EXPECT_EQ(_player->getName(), nullptr);
    EXPECT_EQ(_player->getID(), nullptr);

    // The steps run on one player, so each starts from the score before it: -1 after 3 must give
    // 0, which shows that a negative score is replaced by zero and not simply ignored.
    const struct {
        int given;
        int kept;
    } cases[] = {{-7, 0}, {0, 0}, {3, 3}, {-1, 0}, {620, 620}};
    for (const auto& step : cases) {
        _player->setScore(step.given);
        EXPECT_EQ(_player->getScore(), step.kept) << step.given;
    }

    // Every value is moved off its start first, otherwise the checks after resetInfo() would pass
    // without a reset.
    _player->setMoves(12);
    _player->setElapsedTime(30.5f);
    _player->addMove(record(1));
    _player->resetInfo();
    EXPECT_EQ(_player->getScore(), 500);
    EXPECT_EQ(_player->getMoves(), 0);
    EXPECT_FLOAT_EQ(_player->getElapsedTime(), 0.0f);
    EXPECT_EQ(_player->getMoveInfos()->count(), 0);
}

TEST_F(HumanPlayerTest, HistoryGrowsWithoutLimitAndUndoDropsTheNewestWhateverIsPassed) {
    std::vector<UICardMoveInfo*> added;
    for (int i = 0; i < 60; ++i) {
        added.push_back(record(i % 10));
        _player->addMove(added.back());
    }
    EXPECT_EQ(_player->getMoveInfos()->count(), 60);
    EXPECT_EQ(_player->getLastMove(), added[59]);

    // The oldest record is passed, the newest goes.
    _player->undoMove(added[0]);
    EXPECT_EQ(_player->getMoveInfos()->count(), 59);
    EXPECT_EQ(_player->getLastMove(), added[58]);
    EXPECT_EQ(_player->getMoveInfos()->getObjectAtIndex(0), added[0]);

    _player->clearMoves();
    EXPECT_EQ(_player->getLastMove(), nullptr);
    // With an empty history both a null and a record that was once in it must be accepted and
    // change nothing.
    _player->undoMove(nullptr);
    _player->undoMove(added[3]);
    EXPECT_EQ(_player->getMoveInfos()->count(), 0);
}

TEST_F(HumanPlayerTest, MoveListSharesTheModelsAndRestoredHistoryHoldsCopies) {
    CardMoveList* empty = _player->calculateMoveList();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count(), 0);

    UICardMoveInfo* first = record(1);
    UICardMoveInfo* second = record(2);
    _player->addMove(first);
    _player->addMove(second);
    CardMoveList* list = _player->calculateMoveList();
    ASSERT_EQ(list->count(), 2);
    // Pointers are compared: the list refers to the very models of the records, oldest first.
    EXPECT_EQ(list->getMoveInfo(0), first->getCardMoveInfo());
    EXPECT_EQ(list->getMoveInfo(1), second->getCardMoveInfo());

    CardMoveList* saved = CardMoveList::create();
    for (int pile : {3, 4, 5}) {
        CardMoveInfo* model = CardMoveInfo::create();
        model->setSourceArea(vexlo::AreaTypeTableau);
        model->setSourcePile(pile);
        vexlo::CardList* cards = vexlo::CardList::create(true);
        // The card starts face down, so turning it up in the saved list later would show in the
        // history if the card were shared.
        cards->add(vexlo::Card::create(vexlo::RankFive, vexlo::SuitHearts, static_cast<uint16_t>(pile)));
        model->setCardsToMove(cards);
        saved->add(model);
    }
    _player->initMoveInfosFrom(saved);
    vexlo::TArray* history = _player->getMoveInfos();
    ASSERT_EQ(history->count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Restored records are of the loaded kind and start as not ready, unlike those passed to
        // addMove() above.
        auto* loaded = dynamic_cast<vexlo::UICardMoveInfoLoaded*>(history->getObjectAtIndex(i));
        ASSERT_NE(loaded, nullptr) << i;
        EXPECT_FALSE(loaded->isReady());
        EXPECT_NE(loaded->getCardMoveInfo(), saved->getMoveInfo(i));
        EXPECT_EQ(loaded->getCardMoveInfo()->getSourcePile(), 3 + i);
    }
    // Later edits of the saved list reach nothing in the history.
    saved->getMoveInfo(0)->setSourcePile(9);
    saved->getMoveInfo(0)->getCardsToMove()->getCard(0)->setFaceUp(true);
    saved->removeLastMoveInfo();
    // The three edits reach a field of the model, a card inside it and the length of the list, so
    // a copy that is too shallow at one of these depths fails here.
    const CardMoveInfo* kept = static_cast<UICardMoveInfo*>(history->getObjectAtIndex(0))->getCardMoveInfo();
    EXPECT_EQ(kept->getSourcePile(), 3);
    EXPECT_FALSE(kept->getCardsToMove()->getCard(0)->isFaceUp());
    EXPECT_EQ(history->count(), 3);

    // A null list empties the history. The array fetched earlier is still the one in use, so its
    // count drops to 0.
    _player->initMoveInfosFrom(nullptr);
    EXPECT_EQ(history->count(), 0);
}

} // namespace
