#pragma once

#include "Classes/GameLayer/HintSearch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo {

class AreaCards;
class Card;

// The cards of the tableau's columns laid out for one hint search. Any table is copied in the same way,
// column by column, each bottom card first: the model's card lists or the model cards of the card views.
class HintTable {
public:
    explicit HintTable(std::size_t cardCapacity = 0);

    // The game manager's tableau; an empty table (with an assertion) for anything else.
    static HintTable fromTableau(const AreaCards* tableau);
    // The card that heads the run of the last move, or null when the move carries no cards.
    static const Card* getLastMovedCard(const CardMoveInfo* lastMove);

    // Starts the next column; false once the table holds HintSearch::MaxColumns.
    bool addColumn();
    // Puts a card on top of the last column started.
    void addCard(const Card* card);

    int32_t getColumnCount() const { return _columnCount; }
    // An empty column for an index outside the table.
    CardColumn getColumn(int32_t index) const;
    // The search points into this table, which must outlive it unchanged.
    HintSearch makeSearch() const;

private:
    std::vector<const Card*> _cards;
    std::array<std::size_t, HintSearch::MaxColumns + 1> _columnStarts{};
    int32_t _columnCount = 0;
};

} // namespace vexlo
