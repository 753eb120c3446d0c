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
    if (index < 0 || index >= getPileCount()) {
        return nullptr;
    }
    return static_cast<CardList*>(_cardPiles->getObjectAtIndex(index));
}

int32_t AreaCards::getPileContainCard(const Card* card) const {
    int32_t total = getPileCount();
    for (int32_t index = 0; index < total; ++index) {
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
    std::string text = "AreaCards[type=";
    text += std::to_string(_areaType);
    text += ",data=[";
    int32_t total = getPileCount();
    for (int32_t index = 0; index < total; ++index) {
        text += getPile(index)->toSaveString()->getStdString();
        text += ',';
    }
    text += "]]";
    return TString::create(text);
}

AreaCards* AreaCards::fromSaveString(TString* text) {
    if (!text) {
        return nullptr;
    }
    int32_t open = text->indexOf("[");
    if (open <= 0) {
        return nullptr;
    }
    TString* body = TStringUtils::stringUnwrap(text->substringFromIndex(open), "[", "]");
    TArray* items = TStringUtils::stringSplit(body, ",", true);
    int32_t type = 0;
    if (!SaveTextUtils::readIntValueForKey("type=", items, 0, type) || type <= 0) {
        return nullptr;
    }
    AreaCards* area = AreaCards::create(static_cast<_area_type>(type), 0);
    TString* data = TDataUtils::getStrValueForKey("data=", items, TString::create(""));
    TArray* piles = TStringUtils::stringSplit(TStringUtils::stringUnwrap(data, "[", "]"), ",", true);
    int32_t total = piles ? piles->count() : 0;
    for (int32_t index = 0; index < total; ++index) {
        CardList* pile = CardList::fromSaveString(static_cast<TString*>(piles->getObjectAtIndex(index)));
        if (pile) {
            area->getCardPiles()->addObject(pile);
        }
    }
    return area;
}

} // namespace vexlo
