#include "Classes/GameLayer/HintSearch.h"

#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/HintTable.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Quillkit/Base/TString.h"
#include "Support/HintPositions.h"
#include "Support/LogCapture.h"
#include "Support/PlayViewTestRig.h"
#include "Support/PoolDrainingTest.h"
#include "Support/TableauNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_support::cardNotation;
using testing_support::tableauFromNotation;
using vexlo::AreaCards;
using vexlo::Card;
using vexlo::CardColumn;
using vexlo::CardList;
using vexlo::CardMoveInfo;
using vexlo::CardRun;
using vexlo::HintRecord;
using vexlo::HintRequest;
using vexlo::HintSearch;

// What a test asks of the search. Columns count from 1 as on the table; 0 names none.
struct HintCall {
    bool all = false;
    bool emptyTargets = true;
    int source = 0;
    // The last move carried the top `lastMovedCards` cards of this column.
    int lastMovedColumn = 0;
    int lastMovedCards = 0;
};

// A run as the expectations write it: "8C", "8S7S", or the head and the top card, "QS..AS".
std::string runNotation(const std::vector<const Card*>& run) {
    if (run.size() <= 2) {
        std::string text;
        for (const Card* card : run) {
            text += cardNotation(card);
        }
        return text;
    }
    return cardNotation(run.front()) + ".." + cardNotation(run.back());
}

// "id: cS run → cA, cB [x, y]", the targets best first with their categories.
std::string hintNotation(int hintId, int sourceColumn, const std::vector<const Card*>& run,
                         const std::vector<int>& targetColumns, const std::vector<int>& categories) {
    std::string text =
        std::to_string(hintId) + ": c" + std::to_string(sourceColumn) + " " + runNotation(run) + " →";
    for (size_t index = 0; index < targetColumns.size(); ++index) {
        text += (index == 0 ? " c" : ", c") + std::to_string(targetColumns[index]);
    }
    text += " [";
    for (size_t index = 0; index < categories.size(); ++index) {
        text += (index == 0 ? "" : ", ") + std::to_string(categories[index]);
    }
    return text + "]";
}

// The top `count` cards of a column of the tableau, bottom one first.
CardList* topCards(const AreaCards* tableau, int column, int count) {
    CardList* pile = tableau->getPile(column - 1);
    CardList* cards = CardList::create(true);
    for (int index = pile->count() - count; index < pile->count(); ++index) {
        cards->add(pile->getCard(index));
    }
    return cards;
}

// One way of putting a table in front of the search. Every path must give the same hints for the same
// cards; the table below runs through each of them.
class HintPath {
public:
    virtual ~HintPath() = default;
    virtual std::vector<std::string> findHints(AreaCards* tableau, const HintCall& call) const = 0;
    // A path that knows only each hint's rank writes "[rank]" where the others list every target's category.
    virtual bool knowsTargetCategories() const { return true; }
};

// The hint as a path that knows only its rank writes it: the first category listed is the best.
std::string withRankOnly(const std::string& hint) {
    const size_t open = hint.rfind(" [");
    const size_t comma = hint.find(',', open);
    return comma == std::string::npos ? hint : hint.substr(0, comma) + "]";
}

// The game manager's model: the tableau's card lists and the last move's model record.
class ModelHintPath : public HintPath {
public:
    std::vector<std::string> findHints(AreaCards* tableau, const HintCall& call) const override {
        CardMoveInfo* lastMove = nullptr;
        if (call.lastMovedColumn > 0) {
            lastMove = CardMoveInfo::create();
            lastMove->setCardsToMove(topCards(tableau, call.lastMovedColumn, call.lastMovedCards));
        }
        HintRequest request;
        request.all = call.all;
        request.emptyTargets = call.emptyTargets;
        request.sourceColumn = call.source > 0 ? call.source - 1 : HintRequest::AllColumns;
        std::vector<std::string> hints;
        for (const HintRecord& record : HintSearch::findHints(tableau, lastMove, request)) {
            const CardList* pile = tableau->getPile(record.sourceColumn);
            std::vector<const Card*> run;
            for (int index = pile->count() - record.runLength; index < pile->count(); ++index) {
                run.push_back(pile->getCard(index));
            }
            std::vector<int> targets;
            std::vector<int> categories;
            for (int index = 0; index < record.targetCount; ++index) {
                targets.push_back(record.targetColumns[index] + 1);
                categories.push_back(record.targetCategories[index]);
            }
            hints.push_back(hintNotation(record.hintId, record.sourceColumn + 1, run, targets, categories));
        }
        return hints;
    }
};

// The play view's delegate; it answers the last move a test gives it.
class LastMoveDelegate : public testing_support::MatchPlayDelegate {
public:
    vexlo::UICardMoveInfo* getLastMove() override { return lastMove.get(); }

    engine::RetainedPtr<vexlo::UICardMoveInfo> lastMove;
};

// Keeps an autoreleased object through the rig's drains of the pool, and hands it back to the pool after.
class KeptThroughDrains {
public:
    explicit KeptThroughDrains(engine::Ref* object) : _object(object) { _object->retain(); }
    ~KeptThroughDrains() { _object->autorelease(); }
    KeptThroughDrains(const KeptThroughDrains&) = delete;
    KeptThroughDrains& operator=(const KeptThroughDrains&) = delete;

private:
    engine::Ref* _object;
};

// The game's play view, headless, with the cards of a tableau model shown on its real piles.
class PlayViewTable {
public:
    explicit PlayViewTable(AreaCards* tableau) : _model(tableau) {
        _rig.view()->setDelegate(&_delegate);
        for (int column = 0; column < tableau->getPileCount(); ++column) {
            if (vexlo::UIPile* pile = this->column(column + 1)) {
                pile->setCards(tableau->getPile(column));
            }
        }
    }
    ~PlayViewTable() {
        // The move record holds areas of the table: it goes with the table, while the rig hears its lines.
        _delegate.lastMove = engine::RetainedPtr<vexlo::UICardMoveInfo>();
        _rig.view()->setDelegate(nullptr);
    }

    vexlo::GamePlayView* view() const { return _rig.view(); }
    vexlo::TableAuxAreaView* tableau() const { return _rig.tableau(); }
    // Columns count from 1.
    vexlo::UIPile* column(int number) const { return _rig.tableau()->getUIPile(number - 1); }
    int numberOf(const vexlo::UIPile* pile) const { return _rig.tableau()->indexOf(pile) + 1; }
    LastMoveDelegate& delegate() { return _delegate; }

    // Where every card view lies, how it is stacked and which flags it carries.
    using CardViewState = std::tuple<const vexlo::UICard*, int, float, float, int, uint16_t, bool, bool>;
    std::vector<CardViewState> cardViewStates() const {
        std::vector<CardViewState> states;
        for (int number = 1; number <= vexlo::TableAuxAreaView::kNumPiles; ++number) {
            vexlo::UIPile* pile = column(number);
            for (engine::Ref* object : *pile->getUICards()) {
                auto* view = static_cast<vexlo::UICard*>(object);
                states.emplace_back(view, number, view->getPosition().x, view->getPosition().y,
                                    view->getLocalZOrder(), view->getFlags(), view->isFaceUp(),
                                    view->isVisible());
            }
        }
        return states;
    }

private:
    KeptThroughDrains _model;
    LastMoveDelegate _delegate; // outlives the rig, whose play view points to it
    testing_support::PlayViewTestRig _rig;
};

// The play view's search over its real piles, as the hint show and the taps ask for it.
class ViewHintPath : public HintPath {
public:
    std::vector<std::string> findHints(AreaCards* tableau, const HintCall& call) const override {
        PlayViewTable table(tableau);
        if (call.lastMovedColumn > 0) {
            CardMoveInfo* model = CardMoveInfo::create();
            model->setCardsToMove(topCards(tableau, call.lastMovedColumn, call.lastMovedCards));
            vexlo::UICardMoveInfo* record = vexlo::UICardMoveInfo::create();
            record->setCardMoveInfo(model);
            table.delegate().lastMove = engine::RetainedPtr<vexlo::UICardMoveInfo>(record);
        }
        const auto before = table.cardViewStates();
        vexlo::TArray* found = table.view()->getAllHints(
            call.all, call.emptyTargets, call.source > 0 ? table.column(call.source) : nullptr);
        // The search moves, restacks and flags nothing.
        EXPECT_EQ(table.cardViewStates(), before);
        std::vector<std::string> hints;
        for (engine::Ref* object : *found) {
            auto* hint = static_cast<vexlo::HintInfo*>(object);
            std::vector<const Card*> run;
            for (engine::Ref* view : *hint->getUICards()) {
                run.push_back(static_cast<vexlo::UICard*>(view)->getCard());
            }
            std::vector<int> targets;
            for (engine::Ref* pile : *hint->getTargetPiles()) {
                targets.push_back(table.numberOf(static_cast<vexlo::UIPile*>(pile)));
            }
            hints.push_back(hintNotation(hint->getHintId(), table.numberOf(hint->getSourcePile()), run,
                                         targets, {hint->getHintRank()}));
        }
        return hints;
    }

    bool knowsTargetCategories() const override { return false; }
};

struct HintCase {
    const char* position;
    HintCall call;
    std::vector<std::string> expected;
};

const char* const QueenToAce = "# QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS | # KS | # 9H | # 8C | AC…";
const char* const TwoSpadeRuns = "# 9S 8S 7S | # TS 9S | # 5C 8H | AC…";
const char* const HeartsOverTwoDown = "# # 5H 4H | | AC…";
const char* const HeartsAlone = "5H 4H | | AC…";
const char* const TwoJoins = "# 7C 8H | # 9H | # 3S 4D | # 7D 6D 5D | AC…";
const char* const ThreeFives = "# 3C 4H | # 5S | # 5H | # 7H 6H 5H | AC…";
const char* const AlmostDiamonds = "# KD QD JD TD 9D 8D 7D 6D 5D 4D 3D 5S 4S | # 2D AD | # 6H | | AC…";
const char* const Opening = testing_support::OpeningPosition;
const char* const Crowded = testing_support::CrowdedPosition;
const char* const AllAces = "AC…";

const std::vector<std::string> QueenToAceEvery = {"3: c1 QS..AS → c2 [1]", "4: c4 8C → c3 [22]",
                                                  "2: c1 8S..AS → c3 [27]", "1: c1 7S..AS → c4 [27]"};

const std::vector<HintCase>& hintCases() {
    static const std::vector<HintCase> cases = {
        {QueenToAce, {false, true}, {"3: c1 QS..AS → c2 [1]"}},
        {QueenToAce, {true, true}, QueenToAceEvery},
        // The run just moved is not proposed again, but its record number goes to the next one.
        {QueenToAce, {false, true, 0, 1, 12}, {"3: c4 8C → c3 [22]"}},
        {QueenToAce, {true, true, 0, 1, 12}, QueenToAceEvery},
        {TwoSpadeRuns, {false, true}, {"2: c1 8S7S → c2 [25]"}},
        {TwoSpadeRuns, {true, true}, {"2: c1 8S7S → c2 [25]", "1: c1 7S → c3 [27]", "3: c3 8H → c2 [27]"}},
        {HeartsOverTwoDown, {false, true}, {"2: c1 5H4H → c2 [11]"}},
        {HeartsOverTwoDown, {false, false}, {}},
        // The whole column onto an empty one is worth nothing.
        {HeartsAlone, {false, true}, {}},
        // The longer same-suit join first.
        {TwoJoins, {false, true}, {"2: c3 4D → c4 [7]", "1: c1 8H → c2 [7]"}},
        {ThreeFives, {false, true}, {"1: c1 4H → c4, c3 [7, 7]"}},
        {ThreeFives, {true, true, 1}, {"1: c1 4H → c4, c3, c2 [7, 7, 24]"}},
        // A next move can complete the diamonds, even through the empty column.
        {AlmostDiamonds, {false, true}, {"2: c1 5S4S → c3, c4 [4, 4]"}},
        {AlmostDiamonds, {false, false}, {"2: c1 5S4S → c3, c4 [4, 4]"}},
        {Opening, {false, true}, {"7: c8 8S → c5 [6]"}},
        {Opening,
         {true, true},
         {"7: c8 8S → c5 [6]", "1: c1 7H → c3, c8 [22, 22]", "2: c2 QS → c9 [22]", "3: c3 8D → c5 [22]",
          "4: c4 3C → c10 [22]", "5: c5 9S → c6 [22]", "6: c7 2D → c4 [22]"}},
        {Crowded,
         {false, true},
         {"3: c2 5C4C → c3 [7]", "13: c5 6D..2D → c1 [8]", "21: c10 5S → c6 [8]", "1: c1 7D → c9 [9]"}},
        {AllAces, {false, true}, {}},
        {AllAces, {true, true}, {}},
    };
    return cases;
}

class HintPositionTest : public testing_support::PoolDrainingTest,
                         public ::testing::WithParamInterface<const HintPath*> {};

TEST_P(HintPositionTest, RanksEveryPositionOfTheTable) {
    for (const HintCase& hintCase : hintCases()) {
        const HintCall& call = hintCase.call;
        SCOPED_TRACE(std::string(hintCase.position) + " all=" + std::to_string(call.all) + " emptyTargets=" +
                     std::to_string(call.emptyTargets) + " source=" + std::to_string(call.source) +
                     " lastMoved=" + std::to_string(call.lastMovedColumn));
        AreaCards* tableau = tableauFromNotation(hintCase.position);
        ASSERT_NE(tableau, nullptr);
        const std::string before = tableau->toSaveString()->getStdString();
        std::vector<std::string> expected = hintCase.expected;
        if (!GetParam()->knowsTargetCategories()) {
            std::transform(expected.begin(), expected.end(), expected.begin(), withRankOnly);
        }
        EXPECT_EQ(GetParam()->findHints(tableau, call), expected);
        // The search only reads the table.
        EXPECT_EQ(tableau->toSaveString()->getStdString(), before);
    }
}

// A tapped run asks for every hint of its own column; the first target of the matching hint is where it goes.
TEST_P(HintPositionTest, TappedRunsGoToTheFirstRankedTarget) {
    struct TapCase {
        const char* position;
        int column;
        int runLength;
        const char* expected;
    };
    const TapCase cases[] = {
        {ThreeFives, 1, 1, "1: c1 4H → c4, c3, c2 [7, 7, 24]"},
        {AlmostDiamonds, 1, 2, "2: c1 5S4S → c3, c4 [4, 4]"},
        {AlmostDiamonds, 1, 1, "1: c1 4S → c4 [28]"},
    };
    for (const TapCase& tap : cases) {
        SCOPED_TRACE(std::string(tap.position) + " run of " + std::to_string(tap.runLength));
        AreaCards* tableau = tableauFromNotation(tap.position);
        ASSERT_NE(tableau, nullptr);
        HintCall call{true, true, tap.column};
        std::string match;
        for (const std::string& hint : GetParam()->findHints(tableau, call)) {
            CardList* run = topCards(tableau, tap.column, tap.runLength);
            std::vector<const Card*> cards;
            for (int index = 0; index < run->count(); ++index) {
                cards.push_back(run->getCard(index));
            }
            if (hint.find(" " + runNotation(cards) + " →") != std::string::npos) {
                match = hint;
                break;
            }
        }
        EXPECT_EQ(match, GetParam()->knowsTargetCategories() ? tap.expected : withRankOnly(tap.expected));
    }
}

// The cards of a run or a column written in the notation, kept alive for the test.
class Cards {
public:
    // Listed bottom (deepest) card first, as columns are written.
    static Cards inPileOrder(const std::string& text) { return Cards(text, false); }
    // Listed top card first, as the rules list runs.
    static Cards topFirst(const std::string& text) { return Cards(text, true); }

    CardColumn column() const { return CardColumn{_cards.data(), static_cast<int32_t>(_cards.size())}; }
    CardRun run() const { return CardRun{_cards.data(), static_cast<int32_t>(_cards.size()), false}; }
    const Card* at(size_t index) const { return _cards.at(index); }

private:
    Cards(const std::string& text, bool topFirst) {
        AreaCards* area = tableauFromNotation(text);
        EXPECT_NE(area, nullptr) << text;
        if (!area) {
            return;
        }
        area->retain();
        _area.reset(area);
        const CardList* pile = area->getPile(0);
        for (int index = 0; index < pile->count(); ++index) {
            _cards.push_back(pile->getCard(index));
        }
        if (topFirst) {
            std::reverse(_cards.begin(), _cards.end());
        }
    }

    struct Release {
        void operator()(AreaCards* area) const { area->release(); }
    };
    std::unique_ptr<AreaCards, Release> _area;
    std::vector<const Card*> _cards;
};

std::string runText(const CardRun& run) {
    std::string text;
    for (int index = 0; index < run.length; ++index) {
        text += (index == 0 ? "" : " ") + cardNotation(run.cards[index]);
    }
    return text;
}

// A search over a position; the position's cards stay alive as long as the search.
class PositionSearch {
public:
    explicit PositionSearch(const char* position)
        : _tableau(tableauFromNotation(position)), _table(vexlo::HintTable::fromTableau(_tableau)) {}

    HintSearch search() const { return _table.makeSearch(); }
    CardColumn column(int number) const { return _table.getColumn(number - 1); }

private:
    AreaCards* _tableau;
    vexlo::HintTable _table;
};

class HintRulesTest : public testing_support::PoolDrainingTest {};

TEST_F(HintRulesTest, WalksTheTopAndTheSecondRun) {
    struct WalkCase {
        const char* column;
        const char* topRun;
        const char* secondRun;
    };
    const WalkCase cases[] = {
        {"#9S 8S 7H 6H 5H", "7H 6H 5H", "8S"},
        {"#9S 8S 7S 6H 5H", "6H 5H", "8S 7S"},
        // A face-down card ends both runs.
        {"#TS 9S 8S 7H", "7H", "9S 8S"},
        {"9H 8S 7H 6H", "7H 6H", "8S"},
        // Every face-up card in the top run: no second run.
        {"#9S 8H 7H", "8H 7H", ""},
        // A top card that is face down (a turn in progress) has no runs at all.
        {"8S 7H #6H", "", ""},
        {"7H #6H 5H", "5H", ""},
        {"", "", ""},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.column);
        Cards cards = Cards::inPileOrder(walk.column);
        EXPECT_EQ(runText(vexlo::getTopSeq(cards.column())), walk.topRun);
        EXPECT_EQ(runText(vexlo::getSecondSeq(cards.column())), walk.secondRun);
    }
}

TEST_F(HintRulesTest, TableauColumnsTakeOneRankBelowTheirTopWhateverTheSuit) {
    struct DropCase {
        const char* target;
        const char* head;
        bool accepted;
    };
    const DropCase cases[] = {
        {"7S", "6H", true},  {"7S", "6S", true}, {"7S", "5H", false}, {"7S", "7H", false},
        {"7S", "8H", false}, {"", "5H", true},   {"", "KD", true},    {"#8S", "7H", true},
    };
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(std::string(drop.head) + " on [" + drop.target + "]");
        Cards target = Cards::inPileOrder(drop.target);
        Cards head = Cards::inPileOrder(drop.head);
        EXPECT_EQ(vexlo::doesColumnAcceptCards(target.column(), head.at(0)), drop.accepted);
    }
    EXPECT_FALSE(vexlo::doesColumnAcceptCards(Cards::inPileOrder("").column(), nullptr));
}

TEST_F(HintRulesTest, FullSuitsFromTheEndsOfTwoRuns) {
    struct EndsCase {
        const char* cards; // lowA highA lowB highB
        bool expected;
    };
    const EndsCase cases[] = {
        {"3D KD AD 2D", true},  {"4D KD AD 2D", false}, {"3D KD AH 2D", false}, {"AD 2D 3D KD", true},
        {"3D KH AD 2D", false}, {"3D QD AD 2D", false}, {"2D KD AD 2D", true},  {"3D KD 2D 2D", false},
    };
    for (const EndsCase& ends : cases) {
        SCOPED_TRACE(ends.cards);
        Cards cards = Cards::inPileOrder(ends.cards);
        EXPECT_EQ(vexlo::canMakeFullSuit(cards.at(0), cards.at(1), cards.at(2), cards.at(3)), ends.expected);
    }
    Cards some = Cards::inPileOrder("3D KD AD");
    EXPECT_FALSE(vexlo::canMakeFullSuit(some.at(0), some.at(1), some.at(2), nullptr));

    struct RunsCase {
        const char* a; // top card first
        const char* b;
        bool expected;
    };
    const RunsCase runs[] = {
        {"3D 4D 5D 6D 7D 8D 9D TD JD QD KD", "AD 2D", true},
        {"AD 2D", "3D 4D 5D 6D 7D 8D 9D TD JD QD KD", true},
        // Twelve cards are not enough.
        {"4D 5D 6D 7D 8D 9D TD JD QD KD", "AD 2D", false},
        {"3D 4D 5D 6D 7D 8D 9D TD JD QD KH", "AD 2D", false},
        {"3D 4D 5D 6D 7D 8D 9D TD JD QD KD", "2D 3D", false},
    };
    for (const RunsCase& pair : runs) {
        SCOPED_TRACE(std::string(pair.a) + " + " + pair.b);
        EXPECT_EQ(vexlo::canMakeFullSuit(Cards::topFirst(pair.a).run(), Cards::topFirst(pair.b).run()),
                  pair.expected);
    }
    EXPECT_FALSE(vexlo::canMakeFullSuit(Cards::topFirst("AD 2D").run(), CardRun::none()));
}

TEST_F(HintRulesTest, SomeCardsGoOntoASameSuitRun) {
    struct MoveCase {
        const char* a; // top card first
        const char* b;
        bool expected;
    };
    const MoveCase cases[] = {
        {"5H 6H", "7H 8H 9H", true},  {"5H 6H", "7H", false},       {"5H 6H", "7S 8S 9S", false},
        {"5H 6H", "8H 9H TH", false}, {"5H 6H", "", true},          {"", "7H 8H 9H", false},
        {"5H 6H", "6H 7H 8H", true},  {"5H 6H", "5H 6H 7H", false},
    };
    for (const MoveCase& move : cases) {
        SCOPED_TRACE(std::string("[") + move.a + "] onto [" + move.b + "]");
        EXPECT_EQ(
            vexlo::canMoveSomeCardsSameSuit(Cards::topFirst(move.a).run(), Cards::topFirst(move.b).run()),
            move.expected);
    }
    EXPECT_FALSE(vexlo::canMoveSomeCardsSameSuit(CardRun::none(), Cards::topFirst("7H").run()));
    EXPECT_FALSE(vexlo::canMoveSomeCardsSameSuit(Cards::topFirst("5H").run(), CardRun::none()));
}

TEST_F(HintRulesTest, JudgesMovesForTheAutomaticCompletionAndHints) {
    struct JudgeCase {
        const char* source;
        const char* target;
        int runLength;
        bool moveGood;
        bool goodHint;
    };
    const JudgeCase cases[] = {
        // The whole column onto an empty one.
        {"5H 4H", "", 2, false, false},
        {"5H 4H", "6S", 2, true, true},
        // A whole run onto an empty column, a face-down card left behind.
        {"# 5H 4H", "", 2, true, true},
        // Part of a run onto an empty column.
        {"# 5H 4H", "", 1, true, false},
        // The card left behind looks like the target's top card (same rank, same colour, both face up).
        {"6D 5H", "6H", 1, false, false},
        {"6D 5H", "6C", 1, true, true},
        {"#6D 5H", "6H", 1, true, true},
        // ... unless the move completes a suit.
        {"6D 5S 4S 3S 2S AS", "KH QH JH TH 9H 8H 7H 6H", 5, false, true},
    };
    for (const JudgeCase& judge : cases) {
        SCOPED_TRACE(std::string("[") + judge.source + "] to [" + judge.target + "] run of " +
                     std::to_string(judge.runLength));
        Cards source = Cards::inPileOrder(judge.source);
        Cards target = Cards::inPileOrder(judge.target);
        EXPECT_EQ(vexlo::isMoveGood(source.column(), target.column(), judge.runLength), judge.moveGood);
        EXPECT_EQ(vexlo::isGoodHint(source.column(), target.column(), judge.runLength,
                                    vexlo::LastMoveDirection::Other),
                  judge.goodHint);
        EXPECT_FALSE(vexlo::isGoodHint(source.column(), target.column(), judge.runLength,
                                       vexlo::LastMoveDirection::FromTargetToSource));
    }
}

TEST_F(HintRulesTest, ScoresWhatTheSecondRunCanDoOnceTheTopRunIsGone) {
    struct ScoreCase {
        const char* position;
        int source;
        int target;
        int fromScore;
        int toScore;
    };
    const ScoreCase cases[] = {
        // The second run 8D can go onto a nine, freeing every face-up card: 2 in suit, 1 otherwise.
        {"# 8D 7S | 8H | 9D | AC…", 1, 2, 2, -1},
        {"# 8D 7S | 8H | 9C | AC…", 1, 2, 1, -1},
        // An empty column takes it, and a second run that does not free every face-up card gets 1.
        {"# 8D 7S | 8H | | AC…", 1, 2, 2, -1},
        {"8C 8D 7S | 8H | | AC…", 1, 2, 1, -1},
        // A seven whose run is all its open cards can come onto the 8D: 2 in suit, 1 otherwise.
        {"# 8D 7S | 8H | # 7D | AC…", 1, 2, -1, 2},
        {"# 8D 7S | 8H | # 7C 6C | AC…", 1, 2, -1, 1},
        // The empty column the top run goes to does not count as room for the second run; and there, a seven
        // of another suit like the one moved away is no gain.
        {"# 8D 7S | | 7C | AC…", 1, 2, -1, 0},
        // The target itself brings the run for the second one: T's top continues S's run down from TS.
        {"# TS 7S | 9S 8S | AC…", 1, 2, -1, 2},
        {"# TD 7S | 9S 8S | AC…", 1, 2, -1, 1},
        // No second run.
        {"# 7S | 8H | 9D | AC…", 1, 2, -1, -1},
    };
    for (const ScoreCase& score : cases) {
        SCOPED_TRACE(score.position);
        PositionSearch position(score.position);
        HintSearch search = position.search();
        CardRun second = vexlo::getSecondSeq(position.column(score.source));
        EXPECT_EQ(search.getScoreMoveFromSecondSeq(score.source - 1, second, score.target - 1),
                  score.fromScore);
        EXPECT_EQ(search.getScoreMoveToSecondSeq(score.source - 1, second, score.target - 1), score.toScore);
    }
}

TEST_F(HintRulesTest, SeesAFullSuitOneMoveAhead) {
    struct NextCase {
        const char* position;
        int source;
        int target;
        int runLength;
        bool expected;
    };
    const NextCase cases[] = {
        // The diamonds under the spades join the 2D AD of the second column once the spades have gone.
        {AlmostDiamonds, 1, 3, 2, true},
        {AlmostDiamonds, 1, 4, 2, true},
        // The run T carries after the move, KD down to the moved 3D, meets the AD 2D.
        {"# 3D | # KD QD JD TD 9D 8D 7D 6D 5D 4D | # 2D AD | AC…", 1, 2, 1, true},
        {"# 3D | # KD QD JD TD 9D 8D 7D 6D 5D 4D | # AD | AC…", 1, 2, 1, false},
        {"# 3D | # KD QD JD TD 9D 8D 7D 6D 5D 4D | # 2H AH | AC…", 1, 2, 1, false},
        {Opening, 8, 5, 1, false},
        {AlmostDiamonds, 1, 3, 0, false},
        {AlmostDiamonds, 4, 3, 1, false},
    };
    for (const NextCase& next : cases) {
        SCOPED_TRACE(std::string(next.position) + " run of " + std::to_string(next.runLength));
        PositionSearch position(next.position);
        EXPECT_EQ(
            position.search().nextMoveCanCreateFullSuit(next.source - 1, next.target - 1, next.runLength),
            next.expected);
    }
}

class HintSearchEdgeTest : public testing_support::PoolDrainingTest {};

TEST_F(HintSearchEdgeTest, AColumnTurningItsTopCardOffersNoRun) {
    PositionSearch position("9S 8S #7S | TH | AC…");
    HintRequest every;
    every.all = true;
    EXPECT_TRUE(position.search().findHints(every, nullptr).empty());
}

TEST_F(HintSearchEdgeTest, ALastMoveWithoutCardsNamesNoCard) {
    AreaCards* tableau = tableauFromNotation(QueenToAce);
    ASSERT_NE(tableau, nullptr);
    CardMoveInfo* withoutList = CardMoveInfo::create();
    CardMoveInfo* withEmptyList = CardMoveInfo::create();
    withEmptyList->setCardsToMove(CardList::create(true));
    HintRequest request;
    for (const CardMoveInfo* lastMove : {static_cast<CardMoveInfo*>(nullptr), withoutList, withEmptyList}) {
        std::vector<HintRecord> hints = HintSearch::findHints(tableau, lastMove, request);
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints[0].hintId, 3);
        EXPECT_EQ(hints[0].hintRank, 1);
    }
}

TEST_F(HintSearchEdgeTest, ASourceOutsideTheTableauGivesNothing) {
    PositionSearch position(QueenToAce);
    HintSearch search = position.search();
    for (int source : {10, 11, -2}) {
        HintRequest request;
        request.all = true;
        request.sourceColumn = source;
        EXPECT_TRUE(search.findHints(request, nullptr).empty()) << source;
    }

    testing_support::LogCapture log;
    AreaCards* stock = AreaCards::create(vexlo::AreaTypeStock, 6);
    EXPECT_TRUE(HintSearch::findHints(stock, nullptr, HintRequest()).empty());
    EXPECT_TRUE(HintSearch::findHints(nullptr, nullptr, HintRequest()).empty());
    EXPECT_EQ(log.count("Assert failed: HintTable::fromTableau() - Not a tableau."), 2);
}

TEST_F(HintSearchEdgeTest, PilesBeyondTheTenthAreNotSearched) {
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 11);
    Card* king = Card::create(vexlo::RankKing, vexlo::SuitSpades, 1);
    Card* queen = Card::create(vexlo::RankQueen, vexlo::SuitSpades, 2);
    king->setFaceUp(true);
    queen->setFaceUp(true);
    tableau->getPile(0)->add(king);
    tableau->getPile(10)->add(queen);
    // The queen would go onto the king if the eleventh pile were searched.
    testing_support::LogCapture log;
    EXPECT_TRUE(HintSearch::findHints(tableau, nullptr, HintRequest()).empty());
    EXPECT_TRUE(log.contains("Assert failed: HintTable::fromTableau() - Too many piles."));
}

// A damaged saved match can bring cards of ranks and suits the deck does not have; the search takes them as
// they come, however long the runs they make.
TEST_F(HintSearchEdgeTest, CardsBeyondTheDeckMakeLongRunsButNoTrouble) {
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 10);
    uint16_t cardId = 1;
    for (int rank = 30; rank >= 1; --rank) {
        Card* card = Card::create(static_cast<vexlo::_rank>(rank), static_cast<vexlo::_suit>(7), cardId++);
        card->setFaceUp(true);
        tableau->getPile(0)->add(card);
    }
    Card* high = Card::create(static_cast<vexlo::_rank>(31), static_cast<vexlo::_suit>(7), cardId++);
    high->setFaceUp(true);
    tableau->getPile(1)->add(high);
    HintRequest every;
    every.all = true;
    std::vector<HintRecord> hints = HintSearch::findHints(tableau, nullptr, every);
    // Each of the 30 runs of the first column, and the lone card of the second, can go to each of the eight
    // empty columns; the whole run also onto the 31.
    ASSERT_EQ(hints.size(), 31u);
    for (const HintRecord& record : hints) {
        const bool wholeRun = record.sourceColumn == 0 && record.runLength == 30;
        EXPECT_EQ(record.targetCount, wholeRun ? 9 : 8) << record.sourceColumn << " " << record.runLength;
    }
}

class HintViewTest : public testing_support::PoolDrainingTest {};

// The tableau's best column for a run is the first target the search ranks for it.
TEST_F(HintViewTest, TappedRunsGoWhereTheRealTableauSendsThem) {
    struct TapCase {
        const char* position;
        int runLength;
        int expectedColumn;
    };
    const TapCase cases[] = {
        {ThreeFives, 1, 4},
        {AlmostDiamonds, 2, 3},
        {AlmostDiamonds, 1, 4},
    };
    for (const TapCase& tap : cases) {
        SCOPED_TRACE(std::string(tap.position) + " run of " + std::to_string(tap.runLength));
        AreaCards* tableau = tableauFromNotation(tap.position);
        ASSERT_NE(tableau, nullptr);
        PlayViewTable table(tableau);
        vexlo::UIPile* best =
            table.tableau()->findBestPileForCards(table.column(1)->getTopUICards(tap.runLength, true));
        EXPECT_EQ(table.numberOf(best), tap.expectedColumn);
    }
}

// The play view's forms of the judgements read its piles and the views' cards as the core reads columns.
TEST_F(HintViewTest, ThePlayViewsJudgementsReadItsPiles) {
    AreaCards* tableau = tableauFromNotation(AlmostDiamonds);
    ASSERT_NE(tableau, nullptr);
    PlayViewTable table(tableau);
    vexlo::GamePlayView* view = table.view();
    vexlo::UIPile* c1 = table.column(1);
    vexlo::UIPile* c2 = table.column(2);
    vexlo::UIPile* c3 = table.column(3);
    vexlo::UIPile* c4 = table.column(4);
    EXPECT_TRUE(view->nextMoveCanCreateFullSuit(c1, c3, c1->getTopSeqCards()));
    EXPECT_TRUE(view->nextMoveCanCreateFullSuit(c1, c4, c1->getTopSeqCards()));
    EXPECT_FALSE(view->nextMoveCanCreateFullSuit(c1, c3, nullptr));
    EXPECT_FALSE(view->nextMoveCanCreateFullSuit(c4, c3, c4->getTopSeqCards()));

    // Runs as the piles list them, top card first: the diamonds under the spades and the 2D AD.
    vexlo::TArray* diamonds = c1->getSecondSeq();
    vexlo::TArray* lowDiamonds = c2->getTopSeqCards();
    ASSERT_EQ(diamonds->count(), 11);
    EXPECT_TRUE(view->canMakeFullSuit(diamonds, lowDiamonds));
    EXPECT_TRUE(view->canMakeFullSuit(lowDiamonds, diamonds));
    EXPECT_FALSE(view->canMakeFullSuit(lowDiamonds, nullptr));
    vexlo::TArray* fromFour = vexlo::TArray::create();
    fromFour->addObjectsFromArray(diamonds);
    fromFour->removeObjectAtIndex(0);
    EXPECT_FALSE(view->canMakeFullSuit(fromFour, lowDiamonds));
    auto cardOf = [](vexlo::TArray* run, int index) {
        return static_cast<vexlo::UICard*>(run->getObjectAtIndex(index))->getCard();
    };
    EXPECT_TRUE(view->canMakeFullSuit(cardOf(diamonds, 0), cardOf(diamonds, 10), cardOf(lowDiamonds, 0),
                                      cardOf(lowDiamonds, 1)));
    EXPECT_FALSE(view->canMakeFullSuit(cardOf(diamonds, 1), cardOf(diamonds, 10), cardOf(lowDiamonds, 0),
                                       cardOf(lowDiamonds, 1)));

    // Once 5S 4S are on the 6H, the diamonds under them can go to the empty fourth column and free every
    // face-up card, and the 2D AD can come onto their 3D.
    EXPECT_EQ(view->getScoreMoveFromSecondSeq(c1, diamonds, c3), 2);
    EXPECT_EQ(view->getScoreMoveToSecondSeq(c1, diamonds, c3), 2);
    EXPECT_EQ(view->getScoreMoveFromSecondSeq(c1, c3->getSecondSeq(), c4), -1);
    EXPECT_TRUE(view->canMoveSomeCardsSameSuit(lowDiamonds, diamonds));
    EXPECT_FALSE(view->canMoveSomeCardsSameSuit(diamonds, lowDiamonds));
    EXPECT_TRUE(view->canMoveSomeCardsSameSuit(lowDiamonds, vexlo::TArray::create()));
    EXPECT_FALSE(view->canMoveSomeCardsSameSuit(nullptr, diamonds));

    vexlo::TArray* spades = c1->getTopUICards(2, true);
    EXPECT_TRUE(view->isGoodHint(spades, c1, c3));
    EXPECT_FALSE(view->isGoodHint(c1->getTopUICards(1, true), c1, c4));
    // Not when the hint would take back the last move, from the target to the source.
    vexlo::UICardMoveInfo* lastMove = vexlo::UICardMoveInfo::create();
    lastMove->setSource(table.tableau(), c3);
    lastMove->setTarget(table.tableau(), c1);
    table.delegate().lastMove = engine::RetainedPtr<vexlo::UICardMoveInfo>(lastMove);
    EXPECT_FALSE(view->isGoodHint(spades, c1, c3));
}

// A source outside the tableau gives no hints.
TEST_F(HintViewTest, ASourceOffTheTableauGivesNoHints) {
    AreaCards* tableau = tableauFromNotation(QueenToAce);
    ASSERT_NE(tableau, nullptr);
    PlayViewTable table(tableau);
    ASSERT_EQ(table.view()->getAllHints(true, true, nullptr)->count(), 4);
    vexlo::UIPile* foundationPile = table.view()->getFoundationAreaView()->getUIPile(0);
    vexlo::UIPile* stockPile = table.view()->getStockAreaView()->getUIPile(0);
    EXPECT_EQ(table.view()->getAllHints(true, true, foundationPile)->count(), 0);
    EXPECT_EQ(table.view()->getAllHints(true, true, stockPile)->count(), 0);
}

const ModelHintPath modelPath;
INSTANTIATE_TEST_SUITE_P(Model, HintPositionTest, ::testing::Values(&modelPath));
const ViewHintPath viewPath;
INSTANTIATE_TEST_SUITE_P(View, HintPositionTest, ::testing::Values(&viewPath));

} // namespace
