/*
 * Holds the piles of one table area in an owned array and converts them to and from save text.
 * Creation fills the array with empty piles, while the reader starts with none and adds one pile
 * for each piece of the text. Piles are addressed by index, so their order is kept in copies and
 * in the text. Searching, copying and writing walk the piles and leave the work on single cards to
 * the card lists.
 */
#include "Classes/GameModel/AreaCards.h"

#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SaveTextUtils.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <string>

namespace vexlo {

AreaCards* AreaCards::create(_area_type type, int32_t pileCount) {
    AreaCards* area = new AreaCards();
    area->init(type, pileCount);
    area->autorelease();
    return area;
}

AreaCards::~AreaCards() {
    engine::releaseAndClear(_cardPiles);
}

bool AreaCards::init(_area_type type, int32_t pileCount) {
    ENGINE_ASSERT(pileCount >= 0, "AreaCards::init() - Invalid number of piles.");
    _areaType = type;
    engine::releaseAndClear(_cardPiles);
    _cardPiles = new TArray();
    _cardPiles->initWithCapacity(pileCount > 0 ? pileCount : 0);
    for (int32_t index = 0; index < pileCount; ++index) {
        // Piles accept duplicates, so a card is never silently refused when it is put on one.
        _cardPiles->addObject(CardList::create(true));
    }
    return true;
}

int32_t AreaCards::getPileCount() const {
    return _cardPiles ? _cardPiles->count() : 0;
}

void AreaCards::clear() {
    int32_t total = getPileCount();
    for (int32_t index = 0; index < total; ++index) {
        getPile(index)->clear();
    }
}

CardList* AreaCards::getPile(int32_t index) const {
    // The range check also covers an area whose array was not created, since its pile count is 0.
    if (index < 0 || index >= getPileCount()) {
        return nullptr;
    }
    return static_cast<CardList*>(_cardPiles->getObjectAtIndex(index));
}

int32_t AreaCards::getPileContainCard(const Card* card) const {
    int32_t total = getPileCount();
    for (int32_t index = 0; index < total; ++index) {
        // Matching goes by identifier, so an equal card from elsewhere in the deal does not count.
        // A null card matches no pile and ends at -1.
        if (getPile(index)->contains(card)) {
            return index;
        }
    }
    return -1;
}

AreaCards* AreaCards::copy(bool deep) const {
    int32_t total = getPileCount();
    AreaCards* result = AreaCards::create(_areaType, total);
    for (int32_t index = 0; index < total; ++index) {
        CardList* source = getPile(index);
        CardList* target = result->getPile(index);
        // The target pile is empty and allows duplicates, so each card is appended and keeps its
        // position. Sharing the cards means that turning one over in a clone also turns it in the
        // source; the deep variant avoids that.
        target->addAll(deep ? source->deepClone() : source);
    }
    return result;
}

AreaCards* AreaCards::clone() const {
    return copy(false);
}

AreaCards* AreaCards::deepClone() const {
    return copy(true);
}

TString* AreaCards::toSaveString() const {
    // Built by appending: an area read from a damaged text may hold any number of cards, and its text must
    // never be cut.
    std::string text;
    appendSaveText(text);
    return TString::create(text);
}

void AreaCards::appendSaveText(std::string& text) const {
    text += "AreaCards[type=";
    SaveTextUtils::appendInt(text, _areaType);
    text += ",data=[";
    int32_t total = getPileCount();
    for (int32_t index = 0; index < total; ++index) {
        getPile(index)->appendSaveText(text);
        // The comma follows each pile, the last one too: type 2 with two empty piles gives
        // "AreaCards[type=2,data=[[],[],]]".
        text += ',';
    }
    text += "]]";
}

AreaCards* AreaCards::fromSaveString(TString* text) {
    return text ? fromSaveText(text->getStdString()) : nullptr;
}

AreaCards* AreaCards::fromSaveText(std::string_view text) {
    // Some text must stand before the bracket, but its wording is not compared.
    std::size_t open = text.find('[');
    if (open == std::string_view::npos || open == 0) {
        return nullptr;
    }
    enum { Type, Data };
    SaveTextItems<2> items({"type=", "data="});
    SaveTextUtils::forEachBlockPiece(
        SaveTextUtils::untilNul(SaveTextUtils::unwrap(text.substr(open), '[', ']')),
        [&items](std::string_view item) { return items.offer(item); });
    int32_t type = 0;
    if (!items.integer(Type, 0, type) || type <= 0) {
        return nullptr;
    }
    // Starts with 0 piles because the text decides how many there are; piles made here would come
    // before the ones read and shift their indexes.
    AreaCards* area = AreaCards::create(static_cast<_area_type>(type), 0);
    TArray* piles = area->getCardPiles();
    SaveTextUtils::forEachBlockPiece(SaveTextUtils::unwrap(items.value(Data), '[', ']'),
                                     [piles](std::string_view pile) {
                                         // The list reader returns a list even when it finds no
                                         // card, so a pile with unreadable content still takes its
                                         // place and later piles keep their index.
                                         piles->addObject(CardList::fromSaveText(pile));
                                         return true;
                                     });
    return area;
}

} // namespace vexlo
