/*
 * Finds and ranks the moves worth hinting on a tableau of card columns. The constructor works out
 * each column's top run, second run and open cards once; findHints then tries every length of the
 * requested columns' top runs, collects the columns that accept the moved cards and grades each
 * pairing with a category, 1 being best. Grading looks one move ahead, through a full-suit test
 * and two follow-up scores that treat the second run as bared. The records are then ordered by
 * rank, ties are settled, and without `all` the outranked ones are dropped. The cards themselves
 * are only read.
 */
#include "Classes/GameLayer/HintSearch.h"

#include "Classes/GameLayer/HintTable.h"
#include "Classes/GameModel/Card.h"

#include <algorithm>
#include <utility>

namespace vexlo {

namespace {

constexpr int32_t FullSuitLength = 13;
// Ranks 1 to 4 complete a suit or prepare one; up to 20 a move does some good; past 25 it shows nothing.
constexpr uint16_t FullSuitRankLimit = 4;
constexpr uint16_t UsefulRankLimit = 20;
constexpr uint16_t ShownRankLimit = 25;

// Beside the best rank, only its equals survive when it completes or prepares a suit, else every useful one.
bool isOutranked(uint16_t category, uint16_t best) {
    // Beside a best of 3, a 4 goes. Beside a best of 5, a 17 stays and a 21 goes. Beside a best of
    // 22 only other 22s stay, since anything higher is also past the useful limit.
    return category > best && (best <= FullSuitRankLimit || category > UsefulRankLimit);
}

// The run that starts at `index` and walks down the column; empty when that card is face down or missing.
CardRun runDownFrom(const CardColumn& column, int32_t index) {
    const int32_t length = runLengthDownFrom(index, [&column](int32_t i) { return column.cards[i]; });
    // The slice ends at `index` and keeps the deepest card first: index 8 with length 3 starts at
    // slot 6 and covers 6, 7 and 8. It points into the column's array and copies no card.
    return CardRun{column.cards + index + 1 - length, length, false};
}

CardRun secondRunUnder(const CardColumn& column, const CardRun& topRun, int32_t numOpen) {
    // A top run that takes in all the open cards has only face-down cards, or none, beneath it, so
    // there is no second run.
    if (topRun.length >= numOpen) {
        return CardRun{topRun.cards, 0, false};
    }
    // With 9 cards and a top run of 2, the second run starts at index 6.
    return runDownFrom(column, column.count - topRun.length - 1);
}

bool isRankOneAbove(const Card* upper, const Card* lower) {
    return upper && lower && upper->compareRank(lower) == 1;
}

// The card directly under the top `runLength` cards, or null when the run reaches the bottom.
const Card* cardUnderRun(const CardColumn& column, int32_t runLength) {
    // With 9 cards and a run of 2 this is index 6; a run of all 9 gives -1, which the range test
    // turns into null.
    int32_t index = column.count - runLength - 1;
    return index >= 0 && index < column.count ? column.cards[index] : nullptr;
}

// Compares colour, not suit: moving a run from a red 8 to another red 8 gains nothing visible.
// Both move filters below rely on it.
bool isLookAlikeOpenPair(const Card* a, const Card* b) {
    return a && b && a->isFaceUp() && b->isFaceUp() && a->isSameRank(b) && a->isSameColor(b);
}

} // namespace

// Counts face-up cards wherever they lie in the column, so each slot below `count` must hold a
// card.
int32_t CardColumn::getNumOpenCards() const {
    int32_t open = 0;
    for (int32_t index = 0; index < count; ++index) {
        if (cards[index]->isFaceUp()) {
            ++open;
        }
    }
    return open;
}

CardRun getTopSeq(const CardColumn& column) {
    return runDownFrom(column, column.count - 1);
}

CardRun getSecondSeq(const CardColumn& column) {
    return secondRunUnder(column, getTopSeq(column), column.getNumOpenCards());
}

// Suit plays no part: a 7 of any suit goes onto any 8. An empty column takes any head, but a null
// head is refused everywhere.
bool doesColumnAcceptCards(const CardColumn& target, const Card* head) {
    if (!head) {
        return false;
    }
    return target.isEmpty() || isRankOneAbove(target.getTopCard(), head);
}

// One run must reach the King, the other the Ace, and they must meet or overlap: King to 7 with 6
// to Ace passes (7 - 6 = 1), while King to 7 with 5 to Ace fails (7 - 5 = 2). Either argument
// order works, and a null end means false.
bool canMakeFullSuit(const Card* lowA, const Card* highA, const Card* lowB, const Card* highB) {
    if (!lowA || !highA || !lowB || !highB || !highA->isSameSuit(highB) || !lowA->isSameSuit(lowB)) {
        return false;
    }
    if (highA->getRank() == RankKing && lowB->getRank() == RankAce && lowA->compareRank(highB) <= 1) {
        return true;
    }
    return highB->getRank() == RankKing && lowA->getRank() == RankAce && lowB->compareRank(highA) <= 1;
}

// Here the lengths prove that no rank is missing: once one run starts at the King and the other
// ends at the Ace in the same suit, 13 cards between them cover the whole suit, as 8 and 5 do.
bool canMakeFullSuit(const CardRun& a, const CardRun& b) {
    if (a.absent || b.absent || a.length + b.length <= FullSuitLength - 1) {
        return false;
    }
    const Card* aTop = a.getTopCard();
    const bool aGivesAce = aTop && aTop->getRank() == RankAce;
    const Card* ace = aGivesAce ? aTop : b.getTopCard();
    const Card* king = aGivesAce ? b.getDeepestCard() : a.getDeepestCard();
    return ace && king && ace->isSameSuit(king) && king->getRank() == RankKing && ace->getRank() == RankAce;
}

// Asks whether the upper part of `a` could continue `b` in suit. With `a` from 7 to 3 and `b`
// ending at 6, the 5, 4 and 3 could go over. `b` must also be at least as long as `a`; an empty
// `b` takes anything.
bool canMoveSomeCardsSameSuit(const CardRun& a, const CardRun& b) {
    if (a.absent || a.isEmpty() || b.absent) {
        return false;
    }
    if (b.isEmpty()) {
        return true;
    }
    const Card* aDeepest = a.getDeepestCard();
    const Card* bTop = b.getTopCard();
    return aDeepest->isSameSuit(bTop) && aDeepest->compareRank(bTop) >= -1 &&
           bTop->compareRank(a.getTopCard()) > 0 && b.length >= a.length;
}

// Rejects moves that leave the table equivalent: a whole column into an empty one, or a run that
// merely trades one open card for its look-alike.
bool isMoveGood(const CardColumn& source, const CardColumn& target, int32_t runLength) {
    const bool wholeColumn = runLength >= source.count;
    if (wholeColumn && target.isEmpty()) {
        return false;
    }
    if (wholeColumn || target.isEmpty()) {
        return true;
    }
    return !isLookAlikeOpenPair(cardUnderRun(source, runLength), target.getTopCard());
}

// Unlike isMoveGood, an empty column here refuses a part of the top run as well as a whole column.
// The look-alike bar is lifted when the move completes a suit, such as 5 cards onto a run of 8. A
// move that would undo the last one is refused.
bool isGoodHint(const CardColumn& source, const CardColumn& target, int32_t runLength,
                LastMoveDirection lastMove) {
    const bool wholeColumn = runLength >= source.count;
    if (target.isEmpty() && (wholeColumn || runLength < getTopSeq(source).length)) {
        return false;
    }
    if (!wholeColumn && !target.isEmpty() &&
        isLookAlikeOpenPair(cardUnderRun(source, runLength), target.getTopCard()) &&
        runLength + getTopSeq(target).length != FullSuitLength) {
        return false;
    }
    return lastMove != LastMoveDirection::FromTargetToSource;
}

HintSearch::HintSearch(const CardColumn* columns, int32_t columnCount)
    : _columnCount(std::clamp(columnCount, 0, MaxColumns)) {
    // The order matters: the second run is derived from the top run and the open count. The runs
    // point into the column arrays, which must therefore outlive the search.
    for (int32_t index = 0; index < _columnCount; ++index) {
        ColumnFacts& facts = _columns[index];
        facts.column = columns[index];
        facts.topRun = getTopSeq(facts.column);
        facts.numOpen = facts.column.getNumOpenCards();
        facts.secondRun = secondRunUnder(facts.column, facts.topRun, facts.numOpen);
        facts.topCard = facts.column.getTopCard();
    }
}

std::vector<HintRecord> HintSearch::findHints(const AreaCards* tableau, const CardMoveInfo* lastMove,
                                              const HintRequest& request) {
    // The table stays in a local until the search is done, because runs refer to column arrays
    // instead of holding cards. The records name their columns by index.
    HintTable table = HintTable::fromTableau(tableau);
    return table.makeSearch().findHints(request, HintTable::getLastMovedCard(lastMove));
}

std::vector<HintRecord> HintSearch::findHints(const HintRequest& request, const Card* lastMovedCard) const {
    std::vector<HintRecord> made;
    const bool oneSource = request.sourceColumn != HintRequest::AllColumns;
    if (oneSource && !isColumn(request.sourceColumn)) {
        return made;
    }
    std::size_t runCount = 0;
    for (int32_t source = 0; source < _columnCount; ++source) {
        // Each run length yields at most one record, so the summed top-run lengths bound the
        // number of records.
        runCount += static_cast<std::size_t>(_columns[source].topRun.length);
    }
    made.reserve(runCount);
    uint16_t best = WorthlessCategory;
    for (int32_t source = 0; source < _columnCount; ++source) {
        if (oneSource && source != request.sourceColumn) {
            continue;
        }
        const ColumnFacts& facts = _columns[source];
        for (int32_t runLength = 1; runLength <= facts.topRun.length; ++runLength) {
            const Card* head = facts.column.cards[facts.column.count - runLength];
            // Skips only the run headed by the card moved last, so that hints do not send it back
            // and forth; a longer or shorter run from the same column is still tried.
            if (!request.all && lastMovedCard && head->isIdentical(lastMovedCard)) {
                continue;
            }
            HintRecord record;
            if (!rankTargets(source, runLength, request, record)) {
                continue;
            }
            // Ids follow the order of discovery, not the final order, and may show gaps in the
            // result because records are dropped later.
            record.hintId = static_cast<int32_t>(made.size()) + 1;
            record.sourceColumn = source;
            record.runLength = runLength;
            made.push_back(record);
            best = std::min(best, record.hintRank);
        }
    }

    const uint16_t lastRank = request.all ? WorthlessCategory : WorthlessCategory - 1;
    std::vector<HintRecord> ordered;
    ordered.reserve(made.size());
    // One pass per rank keeps equal ranks in the order found, by column and then by run length.
    // Without `all` the worthless rank is left out, and with it the records whose target list came
    // out empty.
    for (uint16_t rank = 1; rank <= lastRank; ++rank) {
        for (const HintRecord& record : made) {
            if (record.hintRank == rank) {
                ordered.push_back(record);
            }
        }
    }
    breakRecordTies(ordered);
    if (!request.all) {
        if (best > ShownRankLimit) {
            ordered.clear();
        }
        ordered.erase(
            std::remove_if(ordered.begin(), ordered.end(),
                           [best](const HintRecord& record) { return isOutranked(record.hintRank, best); }),
            ordered.end());
    }
    return ordered;
}

// Fills the record's targets, best category first, and takes the best one as its rank. False means
// that no column accepts the head. True can still come with no targets, when all were worthless
// and `all` is off; the rank then stays worthless and findHints drops the record.
bool HintSearch::rankTargets(int32_t source, int32_t runLength, const HintRequest& request,
                             HintRecord& record) const {
    const ColumnFacts& facts = _columns[source];
    const Card* head = facts.column.cards[facts.column.count - runLength];
    std::array<int32_t, MaxColumns> accepting{};
    std::array<uint16_t, MaxColumns> categories{};
    int32_t acceptingCount = 0;
    // The source needs no exclusion: ranks fall toward the top of a run, so its own top card is
    // never one above the head.
    for (int32_t target = 0; target < _columnCount; ++target) {
        if (doesColumnAcceptCards(_columns[target].column, head)) {
            accepting[acceptingCount] = target;
            categories[acceptingCount] = categoryOf(source, runLength, target, request);
            ++acceptingCount;
        }
    }
    if (acceptingCount == 0) {
        return false;
    }

    const uint16_t lastCategory = request.all ? WorthlessCategory : WorthlessCategory - 1;
    uint16_t rank = WorthlessCategory;
    int32_t count = 0;
    for (uint16_t category = 1; category <= lastCategory; ++category) {
        for (int32_t index = 0; index < acceptingCount; ++index) {
            if (categories[index] == category) {
                record.targetColumns[count] = accepting[index];
                record.targetCategories[count] = category;
                rank = std::min(rank, category);
                ++count;
            }
        }
    }
    // Compacts the list in place. This can leave a single target, which makes the record eligible
    // for breakRecordTies.
    if (!request.all) {
        int32_t kept = 0;
        for (int32_t index = 0; index < count; ++index) {
            if (isOutranked(record.targetCategories[index], rank)) {
                continue;
            }
            record.targetColumns[kept] = record.targetColumns[index];
            record.targetCategories[kept] = record.targetCategories[index];
            ++kept;
        }
        count = kept;
    }
    // Among equal categories, a target of the head's suit gives way to a later one with a longer top run.
    for (int32_t a = 0; a < count; ++a) {
        for (int32_t b = a + 1; b < count; ++b) {
            if (record.targetCategories[a] != record.targetCategories[b]) {
                continue;
            }
            const ColumnFacts& first = _columns[record.targetColumns[a]];
            const ColumnFacts& second = _columns[record.targetColumns[b]];
            // The empty test comes first because an empty column has no top card to compare.
            if (!first.column.isEmpty() && first.topRun.length < second.topRun.length &&
                head->isSameSuit(first.topCard)) {
                std::swap(record.targetColumns[a], record.targetColumns[b]);
            }
        }
    }
    record.targetCount = count;
    record.hintRank = rank;
    return true;
}

void HintSearch::breakRecordTies(std::vector<HintRecord>& records) const {
    // The length of the same-suit run the move makes on its one target, and the length of the foreign run
    // it would cover there.
    auto joinedAndForeign = [this](const HintRecord& record) {
        const ColumnFacts& source = _columns[record.sourceColumn];
        const Card* head = source.column.cards[source.column.count - record.runLength];
        const ColumnFacts& target = _columns[record.targetColumns[0]];
        if (target.column.isEmpty()) {
            return std::make_pair(record.runLength, 0);
        }
        if (head->isSameSuit(target.topCard)) {
            return std::make_pair(record.runLength + target.topRun.length, 0);
        }
        return std::make_pair(record.runLength, target.topRun.length);
    };
    // Needs records already in rank order: swaps happen only between equal ranks, so that order
    // survives. Records with several targets keep their places.
    const std::size_t count = records.size();
    for (std::size_t l = 0; l + 1 < count; ++l) {
        if (records[l].targetCount != 1) {
            continue;
        }
        for (std::size_t m = l + 1; m < count; ++m) {
            if (records[m].targetCount != 1 || records[m].hintRank != records[l].hintRank) {
                continue;
            }
            // Measured anew for each pair, since a swap replaces records[l]. Three cards onto a
            // same-suit run of 4 give 7 and 0; onto a foreign run of 4 they give 3 and 4, so the
            // first kind moves ahead.
            auto [joinedX, foreignX] = joinedAndForeign(records[l]);
            auto [joinedY, foreignY] = joinedAndForeign(records[m]);
            if (joinedX < joinedY || foreignX > foreignY) {
                std::swap(records[l], records[m]);
            }
        }
    }
}

// The first matching test decides, so the order of the tests is part of the grading: completing a
// suit comes before preparing one, and both come before moves that merely uncover cards.
uint16_t HintSearch::categoryOf(int32_t source, int32_t runLength, int32_t target,
                                const HintRequest& request) const {
    const ColumnFacts& from = _columns[source];
    const ColumnFacts& to = _columns[target];
    const Card* head = from.column.cards[from.column.count - runLength];
    const bool targetEmpty = to.column.isEmpty();
    const bool sameSuit = head->isSameSuit(to.topCard);
    const bool wholeRun = runLength == from.topRun.length;
    const bool allCards = runLength == from.column.count;
    const bool allOpen = runLength == from.numOpen;

    // For example 5 cards onto a run of 8. It is 1 when the whole top run goes, and 2 when the run
    // has to be split for it.
    if (!targetEmpty && sameSuit && runLength + to.topRun.length == FullSuitLength) {
        return wholeRun ? 1 : 2;
    }
    if (wholeRun && nextMoveCanCreateFullSuit(source, target, runLength)) {
        return sameSuit ? 3 : 4;
    }

    // The two follow-up scores cost a scan of the table each; only whole runs need them.
    int32_t fromScore = 0;
    int32_t toScore = 0;
    if (wholeRun) {
        fromScore = getScoreMoveFromSecondSeq(source, from.secondRun, target);
        toScore = getScoreMoveToSecondSeq(source, from.secondRun, target);
    }
    // A score of -1 or 0 means no help, 1 some and 2 much.
    const bool helps = fromScore > 0 || toScore > 0;
    const bool helpsMuch = fromScore > 1 || toScore > 1;

    // 5 empties the column, 6 takes its last open cards, 7 and 8 reflect the follow-up scores, and
    // 9 is a plain join.
    if (wholeRun && !targetEmpty && sameSuit) {
        return allCards ? 5 : allOpen ? 6 : helpsMuch ? 7 : helps ? 8 : 9;
    }
    if (allCards && !targetEmpty) {
        return sameSuit ? 10 : 21;
    }
    if (allOpen && !targetEmpty) {
        return sameSuit ? 11 : 22;
    }
    // The run left behind is longer than the one being covered, so the move counts only if a
    // follow-up helps; otherwise it is worthless even under `all`.
    if (wholeRun && from.secondRun.length > to.topRun.length && !targetEmpty) {
        return helps ? (sameSuit ? 12 : 23) : WorthlessCategory;
    }
    if (wholeRun && helps && !targetEmpty) {
        return sameSuit ? 15 : 24;
    }
    // Spending an empty column needs a reason: 11 for taking all the open cards, 15 or 17 for a
    // follow-up. Moving a whole column there earns nothing.
    if (request.emptyTargets && targetEmpty && !allCards && wholeRun) {
        return allOpen ? 11 : helps ? (helpsMuch ? 15 : 17) : WorthlessCategory;
    }
    // Splitting a run pays only if the joined run outgrows the old one: from a run of 5, moving 3
    // onto 4 makes 7 and passes, while moving 1 onto 4 makes 5 and fails.
    if (runLength + to.topRun.length > from.topRun.length && runLength < from.topRun.length && sameSuit) {
        return 25;
    }
    if (request.all && !targetEmpty) {
        return sameSuit ? 26 : 27;
    }
    return WorthlessCategory;
}

// Judges the table as if the run had moved, without moving it. Two runs would be new: the second
// run, now bared, and the target's run extended down to the source's top card. Each is matched
// against the runs of the columns.
bool HintSearch::nextMoveCanCreateFullSuit(int32_t source, int32_t target, int32_t runLength) const {
    if (!isColumn(source) || _columns[source].column.isEmpty() || runLength <= 0) {
        return false;
    }
    const ColumnFacts& from = _columns[source];
    const Card* secondLow = from.secondRun.getTopCard();
    const Card* secondHigh = from.secondRun.getDeepestCard();
    const Card* sourceTop = from.topCard;
    // The run the target carries after the move reaches from this card down to the source's top card.
    const Card* targetDeepest = isColumn(target) ? _columns[target].topRun.getDeepestCard() : nullptr;
    // A gap in one pair is harmless, as canMakeFullSuit answers false for null cards; with gaps in
    // both there is nothing to match.
    if ((!sourceTop || !targetDeepest) && (!secondLow || !secondHigh)) {
        return false;
    }
    for (int32_t pile = 0; pile < _columnCount; ++pile) {
        const ColumnFacts& facts = _columns[pile];
        CardRun tested;
        if (pile == source) {
            // The source's second run is a partner only if the whole top run leaves and open cards
            // remain under it.
            if (runLength < from.topRun.length || runLength == from.numOpen) {
                continue;
            }
            tested = from.secondRun;
        } else {
            if (facts.column.isEmpty()) {
                continue;
            }
            tested = facts.topRun;
        }
        const Card* low = tested.getTopCard();
        const Card* high = tested.getDeepestCard();
        if (canMakeFullSuit(secondLow, secondHigh, low, high) ||
            canMakeFullSuit(sourceTop, targetDeepest, low, high)) {
            return true;
        }
    }
    return false;
}

// Rates where the second run could go once the top run has left: 2 much help, 1 some, -1 none.
// Columns are tried from the first on and the first that answers decides, even if a later one
// would score higher.
int32_t HintSearch::getScoreMoveFromSecondSeq(int32_t source, const CardRun& secondRun,
                                              int32_t target) const {
    if (secondRun.isEmpty() || !isColumn(source)) {
        return -1;
    }
    const ColumnFacts& from = _columns[source];
    const Card* secondDeepest = secondRun.getDeepestCard();
    // With 5 open cards, a top run of 3 and a second run of 2, moving both leaves no open card in
    // the source.
    const bool freesEveryOpenCard = secondRun.length + from.topRun.length == from.numOpen;
    for (int32_t pile = 0; pile < _columnCount; ++pile) {
        const ColumnFacts& facts = _columns[pile];
        if (pile == target) {
            // The target's top is then the source's top card.
            if (isRankOneAbove(from.topCard, secondDeepest) && freesEveryOpenCard) {
                return 2;
            }
            if (canMoveSomeCardsSameSuit(secondRun, from.topRun)) {
                return 1;
            }
            continue;
        }
        if (pile == source) {
            continue;
        }
        if (facts.column.isEmpty()) {
            return freesEveryOpenCard ? 2 : 1;
        }
        if (isRankOneAbove(facts.topCard, secondDeepest) && freesEveryOpenCard) {
            return facts.topCard->isSameSuit(secondDeepest) ? 2 : 1;
        }
        if (canMoveSomeCardsSameSuit(secondRun, facts.topRun)) {
            return 1;
        }
    }
    return -1;
}

// The reverse question: which column's top run could move onto the bared second run. Again the
// first column that answers decides.
int32_t HintSearch::getScoreMoveToSecondSeq(int32_t source, const CardRun& secondRun, int32_t target) const {
    if (secondRun.isEmpty() || !isColumn(source)) {
        return -1;
    }
    const ColumnFacts& from = _columns[source];
    const bool targetEmpty = !isColumn(target) || _columns[target].column.isEmpty();
    const Card* secondTop = secondRun.getTopCard();
    const Card* sourceDeepest = from.topRun.getDeepestCard();
    for (int32_t pile = 0; pile < _columnCount; ++pile) {
        const ColumnFacts& facts = _columns[pile];
        if (facts.column.isEmpty()) {
            continue;
        }
        const Card* pileDeepest = facts.topRun.getDeepestCard();
        if (pile == target) {
            // The target's run and the moved cards must join in suit to travel on as one run, and
            // that run must hold all the target's open cards. With 9 on top of the second run, the
            // target's run has to start at 8.
            if (pileDeepest && secondTop->compareRank(pileDeepest) == 1 &&
                facts.topCard->isSameSuitBigger1Rank(sourceDeepest) && facts.topRun.length == facts.numOpen) {
                return pileDeepest->isSameSuit(secondTop) ? 2 : 1;
            }
            continue;
        }
        if (pile == source) {
            continue;
        }
        if (pileDeepest) {
            // Parking the run in an empty column just to put an equal or shorter run of the same
            // starting rank in its place, still off suit, gains nothing. The 0 ends the scan, so
            // later columns cannot raise it.
            if (targetEmpty && from.topRun.length >= facts.topRun.length &&
                !pileDeepest->isSameSuit(secondTop) && pileDeepest->isSameRank(sourceDeepest)) {
                return 0;
            }
            if (secondTop->compareRank(pileDeepest) == 1 && facts.topRun.length == facts.numOpen) {
                return pileDeepest->isSameSuit(secondTop) ? 2 : 1;
            }
        }
        // Last resort: part of this column's top run could extend the second run in suit.
        if (canMoveSomeCardsSameSuit(facts.topRun, secondRun)) {
            return 1;
        }
    }
    return -1;
}

} // namespace vexlo
