/*
 * Checks how a whole match is turned into one text, stored under a key and loaded again. The text
 * ends with a check code computed from score, time, level, draw-three rule and the three card
 * areas; loading computes it again and refuses the text when the two differ. Moves, tips, settings
 * and history lie outside that code, so some tests show that changes there still load. Saving a
 * record that could not be read back stores a marker text in its place. Most tests start from one
 * known match, spoil a single value and look at the slot either in memory or after reloading the
 * file.
 */
#include "Classes/GameModel/SavedGame.h"

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/CommaDecimalLocale.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using vexlo::AreaCards;
using vexlo::Card;
using vexlo::CardList;
using vexlo::CardMoveInfo;
using vexlo::CardMoveList;
using vexlo::SavedGame;
using vexlo::TString;

// The slot that the fixture's store(), stored() and loadFromFile() work on; tests that save under
// another key have to read that key themselves.
constexpr const char* kKey = "QuickSaveMatch";

// An empty brace list gives an empty pile, not a null one, and the text writes it as "[]".
CardList* pileOf(std::initializer_list<Card*> cards) {
    CardList* pile = CardList::create(true);
    for (Card* card : cards) {
        pile->add(card);
    }
    return pile;
}

Card* card(vexlo::_rank rank, vexlo::_suit suit, uint16_t id, bool faceUp) {
    Card* made = Card::create(rank, suit, id);
    made->setFaceUp(faceUp);
    return made;
}

// A small match whose text is known byte for byte: one stock pile of one card, an empty foundation, two
// tableau piles (a face-up King and nothing) and one move in the history.
SavedGame* knownMatch() {
    SavedGame* record = SavedGame::create();
    record->setScore(480);
    record->setMoves(20);
    record->setElapsedTime(125.0f);
    record->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
    record->setGameState(vexlo::GameStateStageRunning);
    record->setShowedUndoTip(true);

    // Made with zero piles, so that the text holds exactly the piles added below. The full match
    // further down asks for 6, 8 and 10 piles and fills them by index.
    AreaCards* stock = AreaCards::create(vexlo::AreaTypeStock, 0);
    stock->getCardPiles()->addObject(pileOf({card(vexlo::RankFive, vexlo::SuitSpades, 31, false)}));
    AreaCards* foundation = AreaCards::create(vexlo::AreaTypeFoundation, 0);
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 0);
    tableau->getCardPiles()->addObject(pileOf({card(vexlo::RankKing, vexlo::SuitHearts, 7, true)}));
    tableau->getCardPiles()->addObject(pileOf({}));
    record->setStockCards(stock);
    record->setFoundationCards(foundation);
    record->setTableAuxCards(tableau);

    CardMoveInfo* move = CardMoveInfo::create();
    move->setCardsToMove(pileOf({card(vexlo::RankFive, vexlo::SuitSpades, 31, true)}));
    move->setSourceArea(vexlo::AreaTypeTableau);
    // The move goes from pile 2 to pile 7 although the tableau has two piles. The match still
    // loads, as the history is not checked against the table.
    move->setSourcePile(2);
    move->setTargetArea(vexlo::AreaTypeTableau);
    move->setTargetPile(7);
    move->setCardsOpenAfterMove(pileOf({card(vexlo::RankNine, vexlo::SuitSpades, 12, true)}));
    move->setCardsCloseAfterMove(pileOf({}));
    CardMoveList* history = CardMoveList::create();
    history->add(move);
    record->setMoveInfos(history);
    return record;
}

// The check code of the known match: score 480 x 3 + time 125 x 7 + level 2 x 1009, the stock's
// 1 x 13 + 1 x 17 + (5 x 31 + 1 x 101), the foundation's 0 and the tableau's 2 x 13 + 1 x 17 +
// (13 x 31 + 4 x 101 + 1 x 211) + 0 x 17.
constexpr int kKnownCode = 1440 + 875 + 2018 + 286 + 0 + 1061;

// Each item ends with a comma, the last one too, and the check code comes last, so a text cut
// short loses part of the code or all of it.
const std::string kKnownText =
    "SaveGame[score=480,moves=20,time=125.000000,difficulty=2,draw3=0,gamestate=2,showedundotip=1,"
    "showedswitchhinttip=0,showedscrolltip=0,showedfirsthint=0,rated=0,"
    "stock-cards=AreaCards[type=1,data=[[(r=5,s=1,f=0,i=31),],]],"
    "foundation-cards=AreaCards[type=2,data=[]],"
    "tableaux-cards=AreaCards[type=3,data=[[(r=13,s=4,f=1,i=7),],[],]],"
    "moveinfos=[[c=[(r=5,s=1,f=1,i=31),],sa=3,sp=2,ta=3,tp=7,coam=[(r=9,s=1,f=1,i=12),],ccam=[],s=0,],],"
    "lefthand=1,show-time=1,show-score=1,lock-rotation=1,manual-hint=0,hint-duration=2,checkcode=" +
    std::to_string(kKnownCode) + ",]";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first occurrence only. If the item is missing the test fails here; otherwise an
    // unchanged text would be stored and a case could pass without testing its change.
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A full match of the four-suit level in mid-play: every one of the 104 cards on the table and a history
// of the given number of moves.
SavedGame* fullMatch(int moves) {
    // A deck for two full sets of 52. The stock takes 30 cards and the foundation 13, which leaves
    // 61 for the tableau: 7 in the first pile and 6 in each of the other nine.
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    AreaCards* stock = AreaCards::create(vexlo::AreaTypeStock, 6);
    AreaCards* foundation = AreaCards::create(vexlo::AreaTypeFoundation, 8);
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 10);
    for (int pile = 0; pile < 3; ++pile) {
        stock->getPile(pile)->addAll(deck->getTopCards(10, true));
    }
    foundation->getPile(0)->addAll(deck->getTopCards(13, true));
    // The true argument takes the cards out of the deck; without that the deck would not run empty
    // and the loop would not end.
    for (int pile = 0; !deck->isEmpty(); pile = (pile + 1) % 10) {
        CardList* top = deck->getTopCards(1, true);
        // The count is taken after the card has left the deck, so it runs from 60 down to 0: the
        // first 31 cards stay face down and the last 30 lie face up.
        top->getCard(0)->setFaceUp(deck->count() < 30);
        tableau->getPile(pile)->addAll(top);
    }
    CardMoveList* history = CardMoveList::create();
    // A second deck supplies the history, as the first one is used up. Its cards are looked at
    // without being removed, and the deep copies give each move card objects of its own.
    vexlo::CardDeck* source = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    for (int index = 0; index < moves; ++index) {
        CardMoveInfo* move = CardMoveInfo::create();
        // The moves differ in size: one to four moved cards, and one turned card at odd indexes
        // but none at even ones.
        move->setCardsToMove(source->getBottomCards(index % 4 + 1, false)->deepClone());
        move->setCardsOpenAfterMove(source->getTopCards(index % 2, false)->deepClone());
        move->setCardsCloseAfterMove(CardList::create(true));
        move->setSourceArea(vexlo::AreaTypeTableau);
        move->setSourcePile(index % 10);
        move->setTargetArea(vexlo::AreaTypeTableau);
        move->setTargetPile((index + 3) % 10);
        move->setScoreEarned(-1);
        history->add(move);
    }
    SavedGame* record = SavedGame::create();
    record->setScore(812);
    record->setMoves(moves);
    // A quarter is exact both as a float and with six decimals, so this time comes back from the
    // text unchanged.
    record->setElapsedTime(1843.25f);
    record->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    record->setRuleDraw3(true);
    record->setStockCards(stock);
    record->setFoundationCards(foundation);
    record->setTableAuxCards(tableau);
    record->setMoveInfos(history);
    return record;
}

// Gives each test its own store object and the helpers to reach it. store() puts raw text into the
// slot without going through save(), which is how damaged texts get there.
class SavedGameTest : public ::testing::Test {
protected:
    // Objects made by create() and load() stay in the pool until this drain, so a test can use
    // them to its end without releasing them.
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    void store(const std::string& text) const { _store.store()->setStringForKey(kKey, text); }
    std::string stored() const { return _store.store()->getStringForKey(kKey); }
    // What the next run reads: the file, not the values in memory.
    SavedGame* loadFromFile() const {
        // Drops the values in memory first; without this a save that did not reach the file would
        // still seem to load.
        _store.reload();
        return SavedGame::load(kKey);
    }

    testing_support::TemporaryStore _store;
};

TEST_F(SavedGameTest, ANewRecordHasTheStartingValues) {
    SavedGame* record = SavedGame::create();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getScore(), 500);
    EXPECT_EQ(record->getMoves(), 0);
    EXPECT_EQ(record->getElapsedTime(), 0.0f);
    EXPECT_EQ(record->getGameState(), vexlo::GameStateIdle);
    EXPECT_FALSE(record->isRuleDraw3());
    EXPECT_FALSE(record->isShowedUndoTip() || record->isShowedSwitchHintTip() ||
                 record->isShowedScrollTip() || record->isShowedFirstHint() || record->isRated());
    // Areas and history start as null, and a record without them cannot be saved as a match, so a
    // caller has to set them first.
    EXPECT_EQ(record->getStockCards(), nullptr);
    EXPECT_EQ(record->getFoundationCards(), nullptr);
    EXPECT_EQ(record->getTableAuxCards(), nullptr);
    EXPECT_EQ(record->getMoveInfos(), nullptr);
    EXPECT_TRUE(record->isGameUXLeftHanded());
    EXPECT_TRUE(record->isGameUXShowScore());
    EXPECT_TRUE(record->isGameUXShowTime());
    EXPECT_TRUE(record->isGameUXLockRotation());
    EXPECT_FALSE(record->isGameUXManualHint());
    EXPECT_EQ(record->getHintDuration(), 2);
}

TEST_F(SavedGameTest, TheSavedTextOfAKnownMatch) {
    SavedGame* record = knownMatch();
    EXPECT_EQ(record->getSavedString()->getStdString(), kKnownText);
    EXPECT_EQ(record->computeCheckCode(), kKnownCode);
    // The area overload returns just that area's part of the sum, which the comment above the
    // known code works out step by step.
    EXPECT_FLOAT_EQ(record->computeCheckCode(record->getStockCards()), 286.0f);
    EXPECT_FLOAT_EQ(record->computeCheckCode(record->getTableAuxCards()), 1061.0f);

    record->setRuleDraw3(true);
    EXPECT_EQ(record->computeCheckCode(), kKnownCode + 4099) << "the draw-three addend";
}

TEST_F(SavedGameTest, SaveAndLoadGiveTheSameRecord) {
    SavedGame* record = knownMatch();
    // These five values differ from what the known match holds, so a reader that ignored the
    // stored items and used a new record's values would be caught.
    record->setShowedSwitchHintTip(true);
    record->setShowedScrollTip(true);
    record->setGameUXManualHint(true);
    record->setGameUXLockRotation(false);
    record->setHintDuration(4);
    ASSERT_TRUE(SavedGame::save(record, kKey));

    SavedGame* loaded = loadFromFile();
    ASSERT_NE(loaded, nullptr);
    // Comparing the two texts covers each stored item at once, including those without a check of
    // their own below.
    EXPECT_EQ(loaded->getSavedString()->getStdString(), record->getSavedString()->getStdString());
    EXPECT_EQ(loaded->getScore(), 480);
    EXPECT_EQ(loaded->getMoves(), 20);
    EXPECT_EQ(loaded->getElapsedTime(), 125.0f);
    EXPECT_EQ(loaded->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    EXPECT_EQ(loaded->getGameState(), vexlo::GameStateStageRunning);
    EXPECT_TRUE(loaded->isShowedUndoTip());
    EXPECT_TRUE(loaded->isShowedSwitchHintTip());
    EXPECT_TRUE(loaded->isShowedScrollTip());
    EXPECT_FALSE(loaded->isShowedFirstHint());
    EXPECT_TRUE(loaded->isGameUXManualHint());
    EXPECT_FALSE(loaded->isGameUXLockRotation());
    EXPECT_EQ(loaded->getHintDuration(), 4);

    Card* original = record->getTableAuxCards()->getPile(0)->getCard(0);
    Card* copy = loaded->getTableAuxCards()->getPile(0)->getCard(0);
    EXPECT_NE(copy, original) << "new card objects";
    EXPECT_TRUE(copy->isEqual(original));
    // Checked separately, because isEqual() looks at rank and suit and would not notice a changed
    // id.
    EXPECT_EQ(copy->getCardId(), 7);
    ASSERT_EQ(loaded->getMoveInfos()->count(), 1);
    EXPECT_EQ(loaded->getMoveInfos()->getMoveInfo(0)->getMoveId(), vexlo::CardMoveNone);
}

TEST_F(SavedGameTest, WhatChangesInAStoredTextAreRefused) {
    // Each case changes one item and leaves the stored code alone. In the first group the sum
    // moves away from 5680: the score case by 3, the lower rank by 31, the turned card by 211 and
    // the added empty pile by 13. Among the large numbers, 4294967776 is 2^32 + 480 and the code
    // becomes 42949672965680, which is 10000 x 2^32 + 5680; cut to 32 bits both would look right,
    // so they must be refused while being read.
    const struct {
        const char* from;
        const char* to;
        bool loads;
    } cases[] = {
        // Covered by the check code.
        {"score=480", "score=481", false},
        {"time=125.000000", "time=125.500000", false},
        {"difficulty=2", "difficulty=3", false},
        {"draw3=0", "draw3=1", false},
        {"(r=13,s=4,f=1,i=7)", "(r=12,s=4,f=1,i=7)", false},
        {"(r=13,s=4,f=1,i=7)", "(r=13,s=3,f=1,i=7)", false},
        {"(r=13,s=4,f=1,i=7)", "(r=13,s=4,f=0,i=7)", false},
        {"data=[[(r=5,s=1,f=0,i=31),],]", "data=[[(r=5,s=1,f=0,i=31),],[],]", false},
        {"checkcode=", "checkcode=1", false},
        // Not covered: the text loads with the changed value.
        {"moves=20", "moves=21", true},
        {"gamestate=2", "gamestate=4", true},
        {"showedundotip=1", "showedundotip=0", true},
        {"rated=0", "rated=1", true},
        {"lefthand=1", "lefthand=0", true},
        {"hint-duration=2", "hint-duration=9", true},
        {"(r=13,s=4,f=1,i=7)", "(r=13,s=4,f=1,i=70)", true},
        {"sp=2,ta=3,tp=7", "sp=5,ta=3,tp=1", true},
        // Values the reader refuses whatever the code says.
        {"score=480", "score=-480", false},
        {"moves=20", "moves=-1", false},
        {"difficulty=2", "difficulty=0", false},
        {"time=125.000000", "time=-125.000000", false},
        {"time=125.000000", "time=nan", false},
        // Numbers beyond 32 bits are damage, never wrapped or clamped into a match.
        {"score=480", "score=4294967776", false},
        {"checkcode=", "checkcode=4294967296", false},
        {"hint-duration=2", "hint-duration=99999999999", false},
        // A rank this large makes the area's sum leave the 32-bit range.
        {"(r=13,s=4,f=1,i=7)", "(r=2000000000,s=4,f=1,i=7)", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.from) + " -> " + item.to);
        store(replaced(kKnownText, item.from, item.to));
        SavedGame* loaded = SavedGame::load(kKey);
        EXPECT_EQ(loaded != nullptr, item.loads);
    }
    // The table above only asks whether a text loads; this shows that the changed value is really
    // taken over.
    store(replaced(kKnownText, "moves=20", "moves=21"));
    EXPECT_EQ(SavedGame::load(kKey)->getMoves(), 21);
}

TEST_F(SavedGameTest, MissingItemsAndEmptySlots) {
    std::string history =
        "moveinfos=[[c=[(r=5,s=1,f=1,i=31),],sa=3,sp=2,ta=3,tp=7,coam=[(r=9,s=1,f=1,i=12),],"
        "ccam=[],s=0,],],";
    // The history has no part in the code, so its absence must be noticed by a check of its own.
    // An empty list, tried next, is enough to load.
    store(replaced(kKnownText, history, ""));
    EXPECT_EQ(SavedGame::load(kKey), nullptr) << "no history, although the code matches";

    store(replaced(kKnownText, history, "moveinfos=[],"));
    SavedGame* emptyHistory = SavedGame::load(kKey);
    ASSERT_NE(emptyHistory, nullptr);
    EXPECT_TRUE(emptyHistory->getMoveInfos()->isEmpty());

    // The empty foundation adds 0 to the sum, so here too the code would still fit and the missing
    // area itself has to be refused.
    store(replaced(kKnownText, "foundation-cards=AreaCards[type=2,data=[]],", ""));
    EXPECT_EQ(SavedGame::load(kKey), nullptr);

    store(replaced(kKnownText, "lefthand=1,", ""));
    SavedGame* noLeftHand = SavedGame::load(kKey);
    ASSERT_NE(noLeftHand, nullptr);
    EXPECT_FALSE(noLeftHand->isGameUXLeftHanded()) << "the reader's default, unlike a new record's";

    store("");
    EXPECT_EQ(SavedGame::load(kKey), nullptr);
    // This is the marker that save() writes for a record it cannot store; loading must take it for
    // an empty slot.
    store("incorrect-save");
    EXPECT_EQ(SavedGame::load(kKey), nullptr);
    // The number equals the known match's check code, but a plain integer in the slot is still no
    // match.
    _store.store()->setIntegerForKey(kKey, 5680);
    EXPECT_EQ(SavedGame::load(kKey), nullptr);
    EXPECT_EQ(SavedGame::load("NoSuchKey"), nullptr);
    EXPECT_EQ(SavedGame::load(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(SavedGame::load(static_cast<const TString*>(nullptr)), nullptr);
}

TEST_F(SavedGameTest, EveryCutBeforeTheLastDigitOfTheCodeIsRefused) {
    for (const std::string& text : {kKnownText, fullMatch(12)->getSavedString()->getStdString()}) {
        testing_support::LogCapture log;
        // The text ends in ",]", so the character before it is the code's last digit. The longest
        // cut in the loop lacks just that digit and reads 568 in place of 5680 for the known
        // match.
        std::size_t lastDigit = text.rfind(",]") - 1;
        for (std::size_t length = 0; length <= lastDigit; ++length) {
            store(text.substr(0, length));
            ASSERT_EQ(SavedGame::load(kKey), nullptr) << "cut to " << length << " bytes";
            // The loop loads once for each length, so the pool is emptied on each pass. The text
            // is a std::string of its own and does not depend on the pool.
            engine::AutoreleasePool::getCurrent().drain();
        }
        // Refusing a damaged text is an ordinary result and must not write to the log.
        EXPECT_TRUE(log.lines().empty()) << log.joined();

        // From here on the code is complete, so the text loads although its closing characters are
        // missing.
        store(text.substr(0, text.size() - 1));
        EXPECT_NE(SavedGame::load(kKey), nullptr) << "without the final \"]\"";
        store(text.substr(0, text.size() - 2));
        EXPECT_NE(SavedGame::load(kKey), nullptr) << "without the final \",]\"";
    }
}

TEST_F(SavedGameTest, ARecordThatCannotBeReadBackIsStoredAsTheMarker) {
    // The lambdas capture nothing, so they convert to plain function pointers. For the last case,
    // 3 x 2147483647 is 6442450941, which no 32-bit code can hold.
    const struct {
        const char* what;
        void (*spoil)(SavedGame*);
    } cases[] = {
        {"negative score", [](SavedGame* record) { record->setScore(-1); }},
        {"negative time", [](SavedGame* record) { record->setElapsedTime(-0.5f); }},
        {"time not a number", [](SavedGame* record) { record->setElapsedTime(std::nanf("")); }},
        {"infinite time", [](SavedGame* record) { record->setElapsedTime(INFINITY); }},
        {"negative moves", [](SavedGame* record) { record->setMoves(-3); }},
        {"level 0",
         [](SavedGame* record) { record->setDifficultyLevel(static_cast<vexlo::DifficultyLevel>(0)); }},
        {"no stock", [](SavedGame* record) { record->setStockCards(nullptr); }},
        {"no history", [](SavedGame* record) { record->setMoveInfos(nullptr); }},
        {"sum beyond 32 bits",
         [](SavedGame* record) { record->setScore(std::numeric_limits<int32_t>::max()); }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // A good match is stored first in each case; otherwise the slot could be empty from the
        // start and would not show that the failed save replaced something.
        ASSERT_TRUE(SavedGame::save(knownMatch(), kKey));
        SavedGame* record = knownMatch();
        item.spoil(record);
        EXPECT_FALSE(SavedGame::save(record, kKey));
        // This call reloads the store, so the marker checked on the next line comes from the file
        // and not from memory.
        EXPECT_EQ(loadFromFile(), nullptr);
        EXPECT_EQ(stored(), "incorrect-save") << "the marker replaces the match held before";
    }

    ASSERT_TRUE(SavedGame::save(knownMatch(), kKey));
    EXPECT_TRUE(SavedGame::save(nullptr, kKey)) << "saving nothing is how a slot is cleared";
    EXPECT_EQ(stored(), "incorrect-save");
    EXPECT_EQ(loadFromFile(), nullptr);
    EXPECT_FALSE(SavedGame::save(knownMatch(), static_cast<const char*>(nullptr)));
}

TEST_F(SavedGameTest, SaveReportsAStoreThatCannotBeWritten) {
    testing_support::LogCapture log;
    // The folder in this path does not exist, so writing the file must fail.
    _store.store()->setFilePath(_store.folder().file("missing-folder/store.plist"));
    EXPECT_FALSE(SavedGame::save(knownMatch(), kKey));
    EXPECT_FALSE(log.lines().empty());
    // The score is the first item of a match text, so finding "score=" in the log would mean that
    // the text had been written there.
    EXPECT_EQ(log.count("score="), 0) << "the match text is not logged";
}

TEST_F(SavedGameTest, TheKeyMayComeAsAText) {
    TString* key = TString::create("SavedMatchForReplay");
    ASSERT_TRUE(SavedGame::save(knownMatch(), key));
    // The overload that takes a text object must store under exactly that key and write the same
    // bytes as the other one.
    EXPECT_EQ(_store.store()->getStringForKey("SavedMatchForReplay"), kKnownText);
    ASSERT_NE(SavedGame::load(key), nullptr);
    EXPECT_FALSE(SavedGame::save(knownMatch(), static_cast<const TString*>(nullptr)));
}

TEST_F(SavedGameTest, AFullMatchLongerThanTheFormattingBufferSavesAndLoads) {
    SavedGame* record = fullMatch(1200);
    std::string text = record->getSavedString()->getStdString();
    // With 1200 moves the text grows past 102400 characters. The test asserts the size, so it
    // cannot go on with a text that is too short to prove anything.
    ASSERT_GT(text.size(), 102400u);
    ASSERT_TRUE(SavedGame::save(record, kKey));
    EXPECT_EQ(stored(), text);

    SavedGame* loaded = loadFromFile();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getSavedString()->getStdString(), text);
    EXPECT_EQ(loaded->getMoveInfos()->count(), 1200);
    int cards = 0;
    for (AreaCards* area :
         {loaded->getStockCards(), loaded->getFoundationCards(), loaded->getTableAuxCards()}) {
        for (int pile = 0; pile < area->getPileCount(); ++pile) {
            cards += area->getPile(pile)->count();
        }
    }
    // The loaded piles are counted one by one: 30 in the stock, 13 in the foundation and 61 in the
    // tableau make the 104 cards of the deal.
    EXPECT_EQ(cards, 104);
}

// A time whose six-decimal text reads back as a slightly different float: the code in the text is computed
// from the time as written, so the match loads.
TEST_F(SavedGameTest, ATimeThatTheTextRoundsStillLoads) {
    SavedGame* record = knownMatch();
    // The text holds 0.142857, and seven times that is 0.999999, while seven times the exact float
    // comes to about 1. The difference is enough to give the two times different codes.
    record->setElapsedTime(1.0f / 7.0f);
    ASSERT_TRUE(SavedGame::save(record, kKey));
    EXPECT_NE(stored().find("time=0.142857,"), std::string::npos);
    SavedGame* loaded = loadFromFile();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NEAR(loaded->getElapsedTime(), 1.0f / 7.0f, 1e-6);
    EXPECT_NE(loaded->computeCheckCode(), record->computeCheckCode()) << "the exact time has another code";
    // Writing the loaded record again gives the stored text, so the rounding happens once and does
    // not build up over further saves.
    EXPECT_EQ(loaded->getSavedString()->getStdString(), stored());
}

TEST_F(SavedGameTest, NumbersAreWrittenAndReadWithAPointWhateverTheLocale) {
    // Stays in force until the test ends, so both the writing and the reading below run under it.
    testing_support::CommaDecimalLocale locale;
    if (!locale.isActive()) {
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    SavedGame* record = knownMatch();
    // Half a second is exact in both forms, so a difference can come from the decimal sign alone.
    // A comma would also split the item in two, since items are separated by commas.
    record->setElapsedTime(61.5f);
    std::string text = record->getSavedString()->getStdString();
    EXPECT_NE(text.find("time=61.500000,"), std::string::npos) << text;
    ASSERT_TRUE(SavedGame::save(record, kKey));
    SavedGame* loaded = loadFromFile();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getElapsedTime(), 61.5f);
}

TEST_F(SavedGameTest, TheAreaSettersHoldTheirObjects) {
    SavedGame* record = SavedGame::create();
    // Keeps the record alive through the drain below, which takes away the pool's reference to the
    // record and to the area.
    record->retain();
    AreaCards* area = AreaCards::create(vexlo::AreaTypeStock, 6);
    record->setStockCards(area);
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(area->getReferenceCount(), 1u) << "held by the record alone";
    // The record has the one remaining reference, so a setter that released the old area before
    // retaining the new one would free the object it is about to keep.
    record->setStockCards(area);
    EXPECT_EQ(record->getStockCards(), area) << "setting the held object again keeps it";
    EXPECT_EQ(area->getReferenceCount(), 1u);
    record->release();
}

} // namespace
