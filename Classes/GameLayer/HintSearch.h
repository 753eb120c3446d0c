#pragma once

#include "Classes/GameModel/Card.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vexlo {

class AreaCards;
class CardMoveInfo;

// A column of cards as the table's rules read it: borrowed card pointers, bottom card first, none null.
struct CardColumn {
    const Card* const* cards = nullptr;
    int32_t count = 0;

    bool isEmpty() const { return count <= 0; }
    const Card* getTopCard() const { return count > 0 ? cards[count - 1] : nullptr; }
    int32_t getNumOpenCards() const;
};

// Consecutive cards of one column in pile order: cards[0] is the deepest card, cards[length - 1] the top
// one. An absent run stands for a list that was not given at all, which a few rules tell from an empty one.
struct CardRun {
    const Card* const* cards = nullptr;
    int32_t length = 0;
    bool absent = false;

    static CardRun none() { return CardRun{nullptr, 0, true}; }

    bool isEmpty() const { return length <= 0; }
    const Card* getTopCard() const { return length > 0 ? cards[length - 1] : nullptr; }
    const Card* getDeepestCard() const { return length > 0 ? cards[0] : nullptr; }
};

// The length of the run that starts at `index` and walks down: face-up cards, each of the suit of the card
// taken before it and one rank above it. `cardAt(i)` gives the card at i; a null card ends the run. Card
// views and plain columns walk their cards through this one rule.
template <typename CardAt>
int32_t runLengthDownFrom(int32_t index, const CardAt& cardAt) {
    const Card* upper = index >= 0 ? cardAt(index) : nullptr;
    if (!upper || !upper->isFaceUp()) {
        return 0;
    }
    int32_t length = 1;
    for (int32_t i = index - 1; i >= 0; --i) {
        const Card* lower = cardAt(i);
        if (!lower || !lower->isFaceUp() || !lower->isSameSuitBigger1Rank(upper)) {
            break;
        }
        upper = lower;
        ++length;
    }
    return length;
}

// The movable run: from the top card down while the cards are face up and each is of the suit of the card
// taken before it and one rank above it. Empty for an empty column or one whose top card is face down.
CardRun getTopSeq(const CardColumn& column);
// The run of the same kind directly under the movable run; empty when the movable run already takes every
// face-up card of the column.
CardRun getSecondSeq(const CardColumn& column);
// The tableau's drop rule for a run whose deepest card is `head`: an empty column takes any run, another
// one a head exactly one rank below its top card, whatever the suits. Nothing is taken without a head.
bool doesColumnAcceptCards(const CardColumn& target, const Card* head);

// Whether two same-suit runs, given by their lowest and highest cards, can together make King to Ace.
bool canMakeFullSuit(const Card* lowA, const Card* highA, const Card* lowB, const Card* highB);
// The same question for two whole runs; they must hold more than 12 cards between them.
bool canMakeFullSuit(const CardRun& a, const CardRun& b);
// Whether the upper part of run a can go onto run b in one suit.
bool canMoveSomeCardsSameSuit(const CardRun& a, const CardRun& b);
// Whether moving the top `runLength` cards of one tableau column onto another is worth it to the
// automatic completion; moves between different areas are always good and are not asked here.
bool isMoveGood(const CardColumn& source, const CardColumn& target, int32_t runLength);

enum class LastMoveDirection {
    Other,
    FromTargetToSource,
};

// Whether a hint of the top `runLength` cards of `source` onto `target` is worth showing; a move that
// would only undo the last one is not.
bool isGoodHint(const CardColumn& source, const CardColumn& target, int32_t runLength,
                LastMoveDirection lastMove);

struct HintRequest {
    static constexpr int32_t AllColumns = -1;

    // Every pairing, unfiltered, the run moved last included.
    bool all = false;
    // Empty columns are ranked as targets.
    bool emptyTargets = true;
    // The one source column searched, or AllColumns.
    int32_t sourceColumn = AllColumns;
};

// One move the search proposes: the top `runLength` cards of the source column, onto the targets best first.
struct HintRecord {
    static constexpr int32_t MaxTargets = 10;

    int32_t hintId = 0;
    int32_t sourceColumn = 0;
    int32_t runLength = 0;
    int32_t targetCount = 0;
    std::array<int32_t, MaxTargets> targetColumns{};
    std::array<uint16_t, MaxTargets> targetCategories{};
    // The best category among the targets, 1 best to 28 worth nothing.
    uint16_t hintRank = 0;
};

// The hint search over the ten tableau columns: every move of a face-up run from one column onto another
// that the tableau accepts, each pairing given one of 28 categories (1 best), the runs ranked by their best
// category, best first. It reads only the cards, keeps nothing between searches, and is built afresh for
// every table it looks at; the columns are borrowed for its lifetime.
class HintSearch {
public:
    static constexpr int32_t MaxColumns = 10;
    static constexpr uint16_t WorthlessCategory = 28;

    // Columns beyond the tenth are not looked at.
    HintSearch(const CardColumn* columns, int32_t columnCount);

    // Searches the game manager's tableau. The run moved last is the one headed by the first card of
    // `lastMove`; a null move or one without cards names none.
    static std::vector<HintRecord> findHints(const AreaCards* tableau, const CardMoveInfo* lastMove,
                                             const HintRequest& request);

    int32_t getColumnCount() const { return _columnCount; }

    // The search itself; `lastMovedCard` (or null) heads the run that is not proposed again unless `all`.
    // A source column outside the table gives no records.
    std::vector<HintRecord> findHints(const HintRequest& request, const Card* lastMovedCard) const;

    // After the top `runLength` cards of `source` go onto `target`, could some run then complete King to
    // Ace with the next move?
    bool nextMoveCanCreateFullSuit(int32_t source, int32_t target, int32_t runLength) const;
    // Once the source's top run has gone to the target: what can its second run do (-1 to 2)?
    int32_t getScoreMoveFromSecondSeq(int32_t source, const CardRun& secondRun, int32_t target) const;
    // Once the source's top run has gone to the target: can something come onto its second run (-1 to 2)?
    int32_t getScoreMoveToSecondSeq(int32_t source, const CardRun& secondRun, int32_t target) const;

private:
    struct ColumnFacts {
        CardColumn column;
        CardRun topRun;
        CardRun secondRun;
        const Card* topCard = nullptr;
        int32_t numOpen = 0;
    };

    bool isColumn(int32_t index) const { return index >= 0 && index < _columnCount; }
    uint16_t categoryOf(int32_t source, int32_t runLength, int32_t target, const HintRequest& request) const;
    // Fills the record's targets for one run; false when no column accepts the run.
    bool rankTargets(int32_t source, int32_t runLength, const HintRequest& request, HintRecord& record) const;
    void breakRecordTies(std::vector<HintRecord>& records) const;

    std::array<ColumnFacts, MaxColumns> _columns{};
    int32_t _columnCount = 0;
};

} // namespace vexlo
