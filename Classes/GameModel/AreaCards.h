#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

class Card;
class CardList;
class TArray;
class TString;

enum _area_type : int32_t {
    AreaTypeStock = 1,      // 6 piles
    AreaTypeFoundation = 2, // 8 piles
    AreaTypeTableau = 3,    // 10 piles
};

// One area of the table: an ordered group of piles (card lists), pile 0 first.
class AreaCards : public engine::Ref, public engine::Clonable {
public:
    static AreaCards* create(_area_type type, int32_t pileCount);
    // Rebuilds an area from "AreaCards[type=..,data=[pile,pile,]]". Null for a null text, a text without
    // a "[" after its first character, a missing or non-positive type, or a number beyond 32 bits; the
    // number of piles is whatever the text holds.
    static AreaCards* fromSaveString(TString* text);
    // The same reader over a view of the text, for the reader of the saved match.
    static AreaCards* fromSaveText(std::string_view text);

    ~AreaCards() override;

    virtual _area_type getAreaType() const { return _areaType; }
    virtual void setAreaType(_area_type type) { _areaType = type; }
    // The area's own array of piles.
    virtual TArray* getCardPiles() const { return _cardPiles; }
    virtual bool init(_area_type type, int32_t pileCount);
    // Empties every pile; the piles stay.
    virtual void clear();
    virtual CardList* getPile(int32_t index) const;
    // The first pile that holds a card with this card's identifier, or -1.
    virtual int32_t getPileContainCard(const Card* card) const;
    // The piles of a copy always allow duplicates. clone shares the card objects, deepClone copies them.
    AreaCards* clone() const override;
    virtual AreaCards* deepClone() const;
    virtual TString* toSaveString() const;
    // Appends the save text, for the writer of the saved match.
    void appendSaveText(std::string& text) const;

    int32_t getPileCount() const;

protected:
    AreaCards() = default;

private:
    AreaCards* copy(bool deep) const;

    _area_type _areaType = static_cast<_area_type>(0);
    TArray* _cardPiles = nullptr; // owned
};

} // namespace vexlo
