/*
 * Builds, copies and serializes move records. The writer and the reader share one bracketed text
 * of key=value items; a nested card list keeps its own brackets, so its commas do not split the
 * record. Records come from create as autoreleased objects, and both copying and reading fill them
 * through the setters, which take hold of the lists. The move kind is neither written nor copied,
 * so such records start out as kind 0.
 */
#include "Classes/GameModel/CardMoveInfo.h"

#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SaveTextUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <string>

namespace vexlo {

namespace {

// A null list leaves the bare key, as in "c=,", which the reader turns into an empty list; after a
// round trip null has become empty.
void appendList(std::string& text, const char* key, const CardList* list) {
    text += key;
    if (list) {
        list->appendSaveText(text);
    }
    text += ',';
}

void appendNumber(std::string& text, const char* key, int32_t value) {
    text += key;
    SaveTextUtils::appendInt(text, value);
    text += ',';
}

// The list of a key that is present, null for a missing key.
CardList* listOrNull(bool present, std::string_view text) {
    return present ? CardList::fromSaveText(text) : nullptr;
}

} // namespace

CardMoveInfo* CardMoveInfo::create() {
    CardMoveInfo* record = new CardMoveInfo();
    record->init();
    record->autorelease();
    return record;
}

CardMoveInfo::~CardMoveInfo() {
    engine::releaseAndClear(_cardsToMove);
    engine::releaseAndClear(_cardsOpenAfterMove);
    engine::releaseAndClear(_cardsCloseAfterMove);
}

bool CardMoveInfo::init() {
    _moveId = CardMoveNone;
    _scoreEarned = 0;
    return true;
}

void CardMoveInfo::setCardsToMove(CardList* cards) {
    engine::assignRetained(_cardsToMove, cards);
}

void CardMoveInfo::setCardsOpenAfterMove(CardList* cards) {
    engine::assignRetained(_cardsOpenAfterMove, cards);
}

void CardMoveInfo::setCardsCloseAfterMove(CardList* cards) {
    engine::assignRetained(_cardsCloseAfterMove, cards);
}

bool CardMoveInfo::isMoveUndo() const {
    return _moveId == CardMoveUndo;
}

bool CardMoveInfo::isMoveDealing() const {
    return _moveId == CardMoveDealing;
}

// Covers both kinds of a deal of ten: the last card also passes isMoveDeal10CardsDone, the others
// also pass isMoveStockCardOpen.
bool CardMoveInfo::isMoveDeal10Cards() const {
    return _moveId == CardMoveDeal10CardsDone || _moveId == CardMoveStockCardOpen;
}

bool CardMoveInfo::isMoveDeal10CardsDone() const {
    return _moveId == CardMoveDeal10CardsDone;
}

bool CardMoveInfo::isMoveStockRecycle() const {
    return _moveId == CardMoveStockRecycle;
}

bool CardMoveInfo::isMoveStockCardOpen() const {
    return _moveId == CardMoveStockCardOpen;
}

bool CardMoveInfo::isMoveFullSuit() const {
    return _moveId == CardMoveFullSuit;
}

// Defined by exclusion: drags and taps pass, but so do the last card of a deal of ten, a full-suit
// card and kind 0. A copied or reread record therefore counts as normal until setMoveId gives it
// another kind.
bool CardMoveInfo::isMoveNormal() const {
    return !isMoveUndo() && !isMoveDealing() && !isMoveStockRecycle() && !isMoveStockCardOpen();
}

CardMoveInfo* CardMoveInfo::copy(bool deep) const {
    CardMoveInfo* result = CardMoveInfo::create();
    result->setSourceArea(_sourceArea);
    result->setSourcePile(_sourcePile);
    result->setTargetArea(_targetArea);
    result->setTargetPile(_targetPile);
    result->setScoreEarned(_scoreEarned);
    // A null list stays null here, unlike in the save text. The flag decides whether the copy
    // refers to the same card objects as the original or to cards of its own.
    auto copyList = [deep](const CardList* list) -> CardList* {
        if (!list) {
            return nullptr;
        }
        return deep ? list->deepClone() : list->clone();
    };
    result->setCardsToMove(copyList(_cardsToMove));
    result->setCardsOpenAfterMove(copyList(_cardsOpenAfterMove));
    result->setCardsCloseAfterMove(copyList(_cardsCloseAfterMove));
    return result;
}

CardMoveInfo* CardMoveInfo::clone() const {
    return copy(false);
}

CardMoveInfo* CardMoveInfo::deepClone() const {
    return copy(true);
}

TString* CardMoveInfo::toSaveString() const {
    // Built by appending, never through the bounded formatting buffer: a record may carry any number of
    // cards, and a history embeds every record.
    std::string text;
    appendSaveText(text);
    return TString::create(text);
}

// Each item ends with a comma, the last one included. With null lists and a score of -1 the text
// looks like "[c=,sa=1,sp=2,ta=1,tp=5,coam=,ccam=,s=-1,]".
void CardMoveInfo::appendSaveText(std::string& text) const {
    text += '[';
    appendList(text, "c=", _cardsToMove);
    appendNumber(text, "sa=", _sourceArea);
    appendNumber(text, "sp=", _sourcePile);
    appendNumber(text, "ta=", _targetArea);
    appendNumber(text, "tp=", _targetPile);
    appendList(text, "coam=", _cardsOpenAfterMove);
    appendList(text, "ccam=", _cardsCloseAfterMove);
    appendNumber(text, "s=", _scoreEarned);
    text += ']';
}

CardMoveInfo* CardMoveInfo::fromSaveString(TString* text) {
    return text ? fromSaveText(text->getStdString()) : nullptr;
}

CardMoveInfo* CardMoveInfo::fromSaveText(std::string_view text) {
    // The enumerators are positions in the key array below, so the two must change together.
    enum { Cards, SourceArea, SourcePile, TargetArea, TargetPile, Opened, Closed, Score };
    // The equals sign is part of each key: it keeps "c=" from matching "ccam=" and "s=" from
    // matching "sa=". When a key occurs twice, the first value stands.
    SaveTextItems<8> items({"c=", "sa=", "sp=", "ta=", "tp=", "coam=", "ccam=", "s="});
    // The outer brackets must come off first, or every comma would lie inside them and the record
    // would be one piece. The scan ends once all eight keys have a value.
    SaveTextUtils::forEachBlockPiece(SaveTextUtils::untilNul(SaveTextUtils::unwrap(text, '[', ']')),
                                     [&items](std::string_view item) { return items.offer(item); });
    int32_t sourceArea = -1;
    int32_t sourcePile = -1;
    int32_t targetArea = -1;
    int32_t targetPile = -1;
    int32_t score = 0;
    // A missing area or pile becomes -1, which the sign test below refuses, while a missing score
    // is accepted as 0. A key without digits also reads as 0 and passes.
    if (!items.integer(SourceArea, -1, sourceArea) || !items.integer(SourcePile, -1, sourcePile) ||
        !items.integer(TargetArea, -1, targetArea) || !items.integer(TargetPile, -1, targetPile) ||
        !items.integer(Score, 0, score)) {
        return nullptr;
    }
    if (sourceArea < 0 || sourcePile < 0 || targetArea < 0 || targetPile < 0) {
        return nullptr;
    }
    CardMoveInfo* record = CardMoveInfo::create();
    record->setSourceArea(static_cast<_area_type>(sourceArea));
    record->setSourcePile(sourcePile);
    record->setTargetArea(static_cast<_area_type>(targetArea));
    record->setTargetPile(targetPile);
    record->setScoreEarned(score);
    record->setCardsToMove(listOrNull(items.has(Cards), items.value(Cards)));
    record->setCardsOpenAfterMove(listOrNull(items.has(Opened), items.value(Opened)));
    record->setCardsCloseAfterMove(listOrNull(items.has(Closed), items.value(Closed)));
    return record;
}

} // namespace vexlo
