// A whole match played on the classic manager with the game's own root layer and play view, every move
// made by the player's touches through the input path: taps, drags, the stock's deal of ten, the undo
// swipe, and a dialog opened over the table and closed with its button.

#include "Classes/CommonScene/RootLayer.h"
#include "Classes/Dialogs/StatisticsDialog.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/RetainedPtr.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TButton.h"
#include "Support/FixedRandomSequence.h"
#include "Support/MatchTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::CardSpec;
using testing_support::down;
using testing_support::MatchTestRig;
using testing_support::TableTestRig;
using vexlo::SuitSpades;

// Frames of a power of two, so that the clock's whole seconds fall on frame boundaries.
constexpr float kFrameSeconds = 1.0f / 16.0f;

CardSpec up(int rank) {
    return testing_support::up(rank, SuitSpades);
}

// The first level's table, bottom first. Column 0 holds the spades King to 3 and column 1 the 2 and Ace
// that complete them; a tap sends the 9 of column 2 to the one 10 on top, that of column 3; the 6 of
// column 4 is dragged onto the 7 of column 5.
const std::vector<std::vector<CardSpec>> kColumns = {
    {down(9), up(13), up(12), up(11), up(10), up(9), up(8), up(7), up(6), up(5), up(4), up(3)},
    {down(10), up(2), up(1)},
    {down(5), down(6), down(8), up(9)},
    {down(4), down(3), down(12), up(10)},
    {down(13), down(2), down(11), up(6)},
    {down(1), down(5), down(9), up(7)},
    {down(8), down(4), down(7), up(12)},
    {down(3), down(7), up(12)},
    {down(2), down(11), up(13)},
    {down(1), down(6), up(13)},
};

// The shuffle's draws for a seed, as a small linear congruential generator gives them.
std::vector<uint32_t> drawsOf(uint32_t seed) {
    std::vector<uint32_t> draws;
    uint32_t state = seed;
    for (int i = 0; i < 104; ++i) {
        state = state * 1664525u + 1013904223u;
        draws.push_back(state >> 8);
    }
    return draws;
}

class ClassicGameMgrScriptedMatchTest : public ::testing::Test {
protected:
    ClassicGameMgrScriptedMatchTest() {
        _manager = vexlo::ClassicGameMgr::create();
        _manager->retain();
    }
    ~ClassicGameMgrScriptedMatchTest() override {
        if (_manager->getRootLayer()) {
            _manager->cleanup();
        }
        _manager->release();
    }

    // A seeded new deal whose cards are then laid out as kColumns: each column takes the deck's first
    // remaining cards of its ranks, and the other sixty go to the stock, ten to a pile, in the deck's
    // order. The table deals it when the match starts 0.8 s later.
    void startArrangedMatch() {
        {
            testing_support::FixedRandomSequence seeded(drawsOf(2026));
            _manager->newMatch(nullptr);
        }
        vexlo::AreaCards* stock = _manager->getStockCards();
        vexlo::AreaCards* tableau = _manager->getTableAuxCards();
        std::vector<engine::RetainedPtr<vexlo::Card>> deck;
        for (int pile = 0; pile < 6; ++pile) {
            for (int i = 0; i < stock->getPile(pile)->count(); ++i) {
                deck.emplace_back(stock->getPile(pile)->getCard(i));
            }
        }
        ASSERT_EQ(deck.size(), 104u);
        stock->clear();
        for (size_t column = 0; column < kColumns.size(); ++column) {
            for (const CardSpec& spec : kColumns[column]) {
                auto found = deck.begin();
                while (found != deck.end() && (*found)->getRank() != spec.rank) {
                    ++found;
                }
                ASSERT_NE(found, deck.end()) << "rank " << spec.rank;
                (*found)->setFaceUp(spec.faceUp);
                tableau->getPile(static_cast<int32_t>(column))->add(found->get());
                deck.erase(found);
            }
        }
        for (size_t i = 0; i < deck.size(); ++i) {
            stock->getPile(static_cast<int32_t>(i / 10))->add(deck[i].get());
        }
        playUntil([this] { return _manager->isDealt(); }, 10.0f);
        ASSERT_TRUE(_manager->isDealt());
    }

    void play(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kFrameSeconds)); frames > 0; --frames) {
            _rig.step(kFrameSeconds);
        }
    }
    void playUntil(const std::function<bool()>& done, float limitSeconds) {
        for (float spent = 0.0f; spent < limitSeconds && !done(); spent += kFrameSeconds) {
            _rig.step(kFrameSeconds);
        }
    }

    vexlo::GamePlayView* table() const { return _manager->getRootLayer()->getGamePlayView(); }
    vexlo::UIPile* column(int index) const { return table()->getTableAuxAreaView()->getUIPile(index); }
    vexlo::HumanPlayer* player() const { return _manager->getHumanPlayer(); }
    std::string modelColumn(int index) const {
        return MatchTestRig::describe(_manager->getTableAuxCards()->getPile(index));
    }
    std::vector<std::string> modelTable() const {
        std::vector<std::string> piles;
        for (int i = 0; i < 10; ++i) {
            piles.push_back(modelColumn(i));
        }
        for (int i = 0; i < 6; ++i) {
            piles.push_back(MatchTestRig::describe(_manager->getStockCards()->getPile(i)));
        }
        return piles;
    }

    // A point on the card of the column, just below its top edge, where the card above leaves it showing.
    Vec2 onCard(int columnIndex, int cardIndex) const {
        return TableTestRig::belowTopOf(column(columnIndex)->getUICardAt(cardIndex), 10.0f);
    }
    Vec2 onTopCard(int columnIndex) const {
        vexlo::UICard* top = column(columnIndex)->getTopUICard(false);
        const engine::Size& size = top->getContentSize();
        return top->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
    }
    // The table between columns 0 and 1, half-way down: on the tableau, on no pile.
    Vec2 emptySpot() const {
        vexlo::UIPile* left = column(0);
        vexlo::UIPile* right = column(1);
        const float leftEdge = left->convertToWorldSpace(Vec2(left->getContentSize().width, 0.0f)).x;
        const float rightEdge = right->convertToWorldSpace(Vec2::ZERO).x;
        const float middle = left->convertToWorldSpace(Vec2(0.0f, left->getContentSize().height / 2.0f)).y;
        return Vec2((leftEdge + rightEdge) / 2.0f, middle);
    }
    Vec2 onStock() const {
        vexlo::UIPile* pile = table()->getStockAreaView()->getFirstActivePile();
        const engine::Size& size = pile->getContentSize();
        return pile->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
    }
    static Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
    }

    // A finger down and up at one point.
    static void tap(const Vec2& at) { MatchTestRig::tap(0, at.x, at.y); }
    // A finger that goes down at `from`, travels to `to` over four frames and lifts there.
    void drag(const Vec2& from, const Vec2& to) {
        MatchTestRig::down(0, from.x, from.y);
        _rig.step(kFrameSeconds);
        for (int i = 1; i <= 4; ++i) {
            const Vec2 at = from + (to - from) * (static_cast<float>(i) / 4.0f);
            MatchTestRig::move(0, at.x, at.y);
            _rig.step(kFrameSeconds);
        }
        MatchTestRig::up(0, to.x, to.y);
    }
    // The undo swipe: sideways across three card widths from an empty part of the table.
    void swipeUndo() {
        const Vec2 from = emptySpot();
        ASSERT_TRUE(table()->isTapOnTableauxEmptyArea(from));
        const float width = table()->getCardPreferredSize().width;
        drag(from, from + Vec2(3.0f * width, 0.0f));
    }

    // The quick-save as the next start reads it from the store file; null when there is none.
    vexlo::SavedGame* storedQuickSave() {
        _rig.store().reload();
        return vexlo::SavedGame::load(vexlo::Settings::kQuickSaveMatchKey);
    }
    void expectStoredQuickSave(int moves, int score, int records) {
        vexlo::SavedGame* saved = storedQuickSave();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->getMoves(), moves);
        EXPECT_EQ(saved->getScore(), score);
        EXPECT_EQ(saved->getMoveInfos()->count(), records);
    }

    // The move lines written since the last call.
    std::vector<std::string> takeMoveLines() {
        std::vector<std::string> moves;
        for (const std::string& line : _rig.log().lines()) {
            if (line.rfind("Move ", 0) == 0) {
                moves.push_back(line);
            }
        }
        _rig.log().clear();
        return moves;
    }

    MatchTestRig _rig;
    vexlo::ClassicGameMgr* _manager = nullptr; // retained
};

std::vector<std::string> lines(std::initializer_list<std::pair<int, const char*>> groups) {
    std::vector<std::string> expanded;
    for (const auto& group : groups) {
        expanded.insert(expanded.end(), group.first, group.second);
    }
    return expanded;
}

TEST_F(ClassicGameMgrScriptedMatchTest, AScriptedMatchKeepsItsFiguresSavesAndStatistics) {
    vexlo::Settings* settings = MatchTestRig::settings();
    settings->setTotalMovesLevel1(100);
    settings->setTotalTimeLevel1(1000);
    // A player who has seen the one-time tips: a tip would take the swipes this script makes.
    settings->setShowedUndoTip(true);
    settings->setShowedScrollTip(true);
    settings->setShowedSwitchHintTip(true);
    settings->setShowedFirstHint(true);
    startArrangedMatch();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> dealt = modelTable();
    EXPECT_EQ(dealt[0], "9S* 13S 12S 11S 10S 9S 8S 7S 6S 5S 4S 3S");
    EXPECT_EQ(dealt[2], "5S* 6S* 8S* 9S");
    EXPECT_EQ(_manager->getStockCards()->getPile(0)->count(), 10);
    EXPECT_EQ(takeMoveLines(), lines({{44, "Move DEALING"}}));
    EXPECT_EQ(_manager->getLastMove(), nullptr); // no touch yet: the clock waits
    EXPECT_FALSE(_manager->isClockRunning());

    vexlo::AreaCards* stockModel = _manager->getStockCards();
    vexlo::AreaCards* foundationModel = _manager->getFoundationCards();
    float elapsedBeforeDialog = 0.0f;

    const struct Step {
        const char* what;
        std::function<void()> act;
        int moves;
        int score;
        std::vector<std::string> lines;
        std::function<void()> check;
    } steps[] = {
        {"the first touch taps the 9 onto the 10",
         [&] {
             tap(onTopCard(2));
             play(0.5f);
         },
         1, 499, lines({{1, "Move NORMAL"}}),
         [&] {
             EXPECT_TRUE(_manager->isClockRunning());
             EXPECT_EQ(modelColumn(2), "5S* 6S* 8S");
             EXPECT_EQ(modelColumn(3), "4S* 3S* 12S* 10S 9S");
             EXPECT_EQ(storedQuickSave(), nullptr);
         }},
        {"a swipe takes the tap back",
         [&] {
             swipeUndo();
             play(0.5f);
         },
         2, 499, lines({{1, "Move UNDO"}}),
         [&] {
             EXPECT_EQ(modelColumn(2), "5S* 6S* 8S* 9S"); // the turned card is face down again
             EXPECT_EQ(modelColumn(3), "4S* 3S* 12S* 10S");
             EXPECT_EQ(player()->getMoveInfos()->count(), 0);
         }},
        {"the 6 is dragged onto the 7: the third move is saved",
         [&] {
             play(1.0f); // a tick of the clock at least: a match without time is not saved
             drag(onTopCard(4), onTopCard(5));
             play(0.5f);
         },
         3, 498, lines({{1, "Move NORMAL"}}),
         [&] {
             EXPECT_EQ(modelColumn(4), "13S* 2S* 11S");
             EXPECT_EQ(modelColumn(5), "1S* 5S* 9S* 7S 6S");
             expectStoredQuickSave(3, 498, 1);
             EXPECT_EQ(MatchTestRig::describe(storedQuickSave()->getTableAuxCards()->getPile(5)),
                       "1S* 5S* 9S* 7S 6S");
         }},
        {"a tap on the stock deals ten",
         [&] {
             tap(onStock());
             play(2.5f);
         },
         4, 498, lines({{9, "Move STOCK CARD OPEN"}, {1, "Move DEAL 10 CARDS DONE"}}),
         [&] {
             EXPECT_EQ(stockModel->getPile(0)->count(), 0);
             EXPECT_FALSE(table()->getStockAreaView()->getUIPile(0)->isActive());
             std::vector<int> counts;
             for (int i = 0; i < 10; ++i) {
                 counts.push_back(_manager->getTableAuxCards()->getPile(i)->count());
                 EXPECT_TRUE(column(i)->getTopUICard(false)->isFaceUp()) << i;
             }
             EXPECT_EQ(counts, (std::vector<int>{13, 4, 5, 5, 4, 6, 5, 4, 4, 4}));
             EXPECT_EQ(player()->getMoveInfos()->count(), 11);
             // The cards dealt at the count of 3 made the save due again; it waited for the dealt
             // cards to turn and holds the settled table.
             expectStoredQuickSave(4, 498, 11);
             vexlo::SavedGame* saved = storedQuickSave();
             EXPECT_EQ(saved->getStockCards()->getPile(0)->count(), 0);
             for (int i = 0; i < 10; ++i) {
                 EXPECT_TRUE(saved->getTableAuxCards()->getPile(i)->getLastCard()->isFaceUp()) << i;
             }
         }},
        {"a swipe takes the deal back",
         [&] {
             swipeUndo();
             play(3.0f);
         },
         5, 497, lines({{10, "Move UNDO"}}),
         [&] {
             EXPECT_EQ(MatchTestRig::describe(stockModel->getPile(0)), dealt[10]);
             EXPECT_TRUE(table()->getStockAreaView()->getUIPile(0)->isActive());
             EXPECT_EQ(modelColumn(4), "13S* 2S* 11S");
             EXPECT_EQ(modelColumn(5), "1S* 5S* 9S* 7S 6S");
             EXPECT_EQ(player()->getMoveInfos()->count(), 1);
             expectStoredQuickSave(4, 498, 11);
         }},
        {"the 2 and Ace dragged onto the 3 complete the suit",
         [&] {
             drag(onCard(1, 1), onTopCard(0));
             playUntil([&] { return player()->getMoves() == 6; }, 1.0f);
         },
         6, 496, lines({{1, "Move NORMAL"}}),
         [&] {
             EXPECT_EQ(modelColumn(0), "9S* 13S 12S 11S 10S 9S 8S 7S 6S 5S 4S 3S 2S 1S");
             EXPECT_EQ(modelColumn(1), "10S");
             // Due now, but written once the suit has left the table.
             expectStoredQuickSave(4, 498, 11);
         }},
        {"the completed suit goes to the foundation by itself", [&] { play(2.0f); }, 6, 596,
         lines({{13, "Move FULL SUIT"}}),
         [&] {
             EXPECT_EQ(modelColumn(0), "9S");
             EXPECT_EQ(foundationModel->getPile(0)->count(), 13);
             EXPECT_EQ(player()->getMoveInfos()->count(), 15);
             expectStoredQuickSave(6, 596, 15);
             EXPECT_EQ(storedQuickSave()->getFoundationCards()->getPile(0)->count(), 13);
         }},
        {"one swipe takes back the suit and the move that completed it",
         [&] {
             swipeUndo();
             play(4.0f);
         },
         20, 483, lines({{14, "Move UNDO"}}),
         [&] {
             EXPECT_EQ(modelColumn(0), dealt[0]);
             EXPECT_EQ(modelColumn(1), "10S* 2S 1S");
             EXPECT_EQ(foundationModel->getPile(0)->count(), 0);
             EXPECT_EQ(player()->getMoveInfos()->count(), 1);
             // The saves that fell due during the group are written once it has ended.
             expectStoredQuickSave(20, 483, 1);
         }},
        {"the statistics dialog pauses the match until its close button hides it",
         [&] {
             elapsedBeforeDialog = player()->getElapsedTime();
             vexlo::StatisticsDialog* dialog = vexlo::StatisticsDialog::create();
             dialog->retain(); // the manager's
             engine::RetainedPtr<vexlo::StatisticsDialog> watched(dialog);
             _manager->showDialog(dialog, vexlo::GameMgr::DialogOwnership::Current);
             play(0.5f);
             EXPECT_EQ(_manager->getGameState(), vexlo::GameStateStagePaused);
             EXPECT_EQ(_manager->getCurrentDialog(), dialog);
             EXPECT_EQ(_manager->getLastMove(), nullptr);
             swipeUndo(); // the dialog takes the touches; nothing is taken back
             play(3.0f);
             EXPECT_FLOAT_EQ(player()->getElapsedTime(), elapsedBeforeDialog);
             tap(centreOf(dialog->getCloseButton()));
             play(0.5f);
             EXPECT_EQ(watched->getState(), vexlo::TDialogStateHidden);
         },
         20,
         483,
         {},
         [&] {
             EXPECT_EQ(_manager->getGameState(), vexlo::GameStateStageRunning);
             EXPECT_EQ(_manager->getCurrentDialog(), nullptr);
             EXPECT_TRUE(_manager->isClockRunning());
             play(1.0f);
             EXPECT_FLOAT_EQ(player()->getElapsedTime(), elapsedBeforeDialog + 1.0f);
             EXPECT_NE(_manager->getLastMove(), nullptr);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(player()->getMoves(), step.moves);
        EXPECT_EQ(player()->getScore(), step.score);
        EXPECT_EQ(takeMoveLines(), step.lines);
        step.check();
    }

    // Played for more than ten seconds since the first touch: counted once.
    EXPECT_EQ(settings->getTotalMatchesLevel1(), 1);
    const float elapsed = player()->getElapsedTime();
    EXPECT_EQ(elapsed, std::floor(elapsed)); // whole ticks

    // The game menu's replay: the match is quit with its statistics and the same deal starts again.
    _manager->replayMatch();
    EXPECT_EQ(settings->getTotalMatchesLevel1(), 1);
    EXPECT_EQ(settings->getTotalMovesLevel1(), 120);
    EXPECT_EQ(settings->getTotalTimeLevel1(), 1000 + static_cast<int>(elapsed));
    playUntil([this] { return _manager->isDealt(); }, 10.0f);
    ASSERT_TRUE(_manager->isDealt());
    EXPECT_EQ(modelTable(), dealt);
    EXPECT_EQ(player()->getMoves(), 0);
    EXPECT_EQ(player()->getScore(), 500);
    EXPECT_FLOAT_EQ(player()->getElapsedTime(), 0.0f);
    EXPECT_EQ(player()->getMoveInfos()->count(), 0);
    EXPECT_EQ(takeMoveLines(), lines({{44, "Move DEALING"}}));

    // The replayed deal plays as the first did; quitting it adds its moves and time, not another match.
    tap(onTopCard(2));
    play(1.5f);
    EXPECT_EQ(player()->getMoves(), 1);
    EXPECT_EQ(player()->getScore(), 499);
    EXPECT_EQ(modelColumn(3), "4S* 3S* 12S* 10S 9S");
    const float replayElapsed = player()->getElapsedTime();
    EXPECT_FLOAT_EQ(replayElapsed, 1.0f);
    _manager->quitCurrentMatch();
    EXPECT_EQ(_manager->getRootLayer(), nullptr);
    EXPECT_EQ(settings->getTotalMatchesLevel1(), 1);
    EXPECT_EQ(settings->getTotalMovesLevel1(), 121);
    EXPECT_EQ(settings->getTotalTimeLevel1(), 1000 + static_cast<int>(elapsed) + 1);
}

} // namespace
