#pragma once

#include "Classes/GameModel/CardList.h"
#include "Quillkit/Base/MatchEnums.h"

namespace vexlo {

// The 104 cards of one deal, face down and in order (identifiers 1 to 104 from the bottom), drawn from
// one, two or four suits by the difficulty level.
class CardDeck : public CardList {
public:
    // The deck of level 1.
    static CardDeck* create(bool allowsDuplicated);
    // A level outside 1 to 3 gives an empty deck (and a log line); the creation still succeeds.
    static CardDeck* create(bool allowsDuplicated, DifficultyLevel level);

    using CardList::init;
    virtual bool init(bool allowsDuplicated, DifficultyLevel level);

protected:
    CardDeck() = default;
};

} // namespace vexlo
