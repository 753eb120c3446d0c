#include "Classes/GameLayer/HintSearch.h"

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"
#include "Support/TableauNotation.h"

#include <gtest/gtest.h>

#include <string>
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
};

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
const char* const Opening =
    "# # # # 7H | # # # # QS | # # # # 8D | # # # # 3C | # # # 9S | # # # TH | # # # 2D | "
    "# # # 8S | # # # KC | # # # 4H";
const char* const Crowded =
    "# # # KH QH JH TH 9S 8S 7D | # # 9H 8H 7H 6H 5C 4C | # # # # QD JD TD 9C 8C 7C 6C | "
    "# # JS TS 9D 8D 7S 6S 5S 4S | # # # 8H 7H 6D 5D 4D 3D 2D | "
    "# KS QS JC TC 9H 8C 7D 6S | # # # # 5H 4H 3H 2H AH | # # TD 9D 8S 7S 6H 5H | "
    "# # # KC QC JD TH 9C 8D | # # # 7C 6D 5S";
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

class HintTableTest : public testing_support::PoolDrainingTest,
                      public ::testing::WithParamInterface<const HintPath*> {};

TEST_P(HintTableTest, RanksEveryPositionOfTheTable) {
    for (const HintCase& hintCase : hintCases()) {
        const HintCall& call = hintCase.call;
        SCOPED_TRACE(std::string(hintCase.position) + " all=" + std::to_string(call.all) + " emptyTargets=" +
                     std::to_string(call.emptyTargets) + " source=" + std::to_string(call.source) +
                     " lastMoved=" + std::to_string(call.lastMovedColumn));
        AreaCards* tableau = tableauFromNotation(hintCase.position);
        ASSERT_NE(tableau, nullptr);
        const std::string before = tableau->toSaveString()->getStdString();
        EXPECT_EQ(GetParam()->findHints(tableau, call), hintCase.expected);
        // The search only reads the table.
        EXPECT_EQ(tableau->toSaveString()->getStdString(), before);
    }
}

// A tapped run asks for every hint of its own column; the first target of the matching hint is where it goes.
TEST_P(HintTableTest, TappedRunsGoToTheFirstRankedTarget) {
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
        EXPECT_EQ(match, tap.expected);
    }
}

const ModelHintPath modelPath;
INSTANTIATE_TEST_SUITE_P(Model, HintTableTest, ::testing::Values(&modelPath));

} // namespace
