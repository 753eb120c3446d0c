/*
 * Packs the card pointers of a table's columns into one flat vector, with a parallel array of
 * offsets marking where each column begins and ends. Building is strictly sequential: a column is
 * started, then filled, and cards can go only to the column started last. Columns are read back as
 * views into the vector, and the search is built on those views.
 */
#include "Classes/GameLayer/HintTable.h"

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/Log.h"

namespace vexlo {

HintTable::HintTable(std::size_t cardCapacity) {
    _cards.reserve(cardCapacity);
}

HintTable HintTable::fromTableau(const AreaCards* tableau) {
    if (!tableau || tableau->getAreaType() != AreaTypeTableau) {
        ENGINE_ASSERT(false, "HintTable::fromTableau() - Not a tableau.");
        return HintTable();
    }
    ENGINE_ASSERT(tableau->getPileCount() <= HintSearch::MaxColumns,
                  "HintTable::fromTableau() - Too many piles.");
    std::size_t cardCount = 0;
    for (int32_t pile = 0; pile < tableau->getPileCount(); ++pile) {
        cardCount += static_cast<std::size_t>(tableau->getPile(pile)->count());
    }
    HintTable table(cardCount);
    // The pile bound is tested before addColumn() runs, so no surplus empty column is started.
    // Piles past the table's limit are left out.
    for (int32_t pile = 0; pile < tableau->getPileCount() && table.addColumn(); ++pile) {
        const CardList* cards = tableau->getPile(pile);
        for (int32_t index = 0; index < cards->count(); ++index) {
            table.addCard(cards->getCard(index));
        }
    }
    return table;
}

const Card* HintTable::getLastMovedCard(const CardMoveInfo* lastMove) {
    const CardList* cards = lastMove ? lastMove->getCardsToMove() : nullptr;
    return cards ? cards->getFirstCard() : nullptr;
}

bool HintTable::addColumn() {
    if (_columnCount >= HintSearch::MaxColumns) {
        return false;
    }
    ++_columnCount;
    // A new column's end equals its start until addCard() moves it. Columns of 3 and 2 cards give
    // offsets 0, 3, 5, so column 1 holds 5 - 3 = 2 cards.
    _columnStarts[_columnCount] = _cards.size();
    return true;
}

void HintTable::addCard(const Card* card) {
    if (!card || _columnCount == 0) {
        ENGINE_ASSERT(card && _columnCount > 0, "HintTable::addCard() - No card or no column.");
        return;
    }
    // Growth beyond the reserved capacity moves the storage, which invalidates columns handed out
    // earlier.
    _cards.push_back(card);
    _columnStarts[_columnCount] = _cards.size();
}

CardColumn HintTable::getColumn(int32_t index) const {
    if (index < 0 || index >= _columnCount) {
        return CardColumn{};
    }
    const std::size_t start = _columnStarts[index];
    return CardColumn{_cards.data() + start, static_cast<int32_t>(_columnStarts[index + 1] - start)};
}

HintSearch HintTable::makeSearch() const {
    std::array<CardColumn, HintSearch::MaxColumns> columns{};
    for (int32_t column = 0; column < _columnCount; ++column) {
        columns[column] = getColumn(column);
    }
    return HintSearch(columns.data(), _columnCount);
}

} // namespace vexlo
