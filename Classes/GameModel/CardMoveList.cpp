/*
 * Keeps the move history in a retained array and leaves the text and the copying of each record to
 * CardMoveInfo. Lookups go through getMoveInfo, which answers null for a bad index or an element
 * of another type; removal by index, copying and saving build on it. The array exists only after
 * init, which create calls, and count and the operations built on it use it without a test. The
 * save text puts one more pair of brackets around the records, and the reader splits it at the
 * commas between them.
 */
#include "Classes/GameModel/CardMoveList.h"

#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/SaveTextUtils.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <string>

namespace vexlo {

namespace {

constexpr int32_t InitialCapacity = 10;

} // namespace

CardMoveList* CardMoveList::create() {
    CardMoveList* list = new CardMoveList();
    list->init();
    list->autorelease();
    return list;
}

CardMoveList::~CardMoveList() {
    engine::releaseAndClear(_moveInfos);
}

// Can also be called on a list in use: the old array is released and the history starts empty.
bool CardMoveList::init() {
    engine::releaseAndClear(_moveInfos);
    _moveInfos = new TArray();
    _moveInfos->initWithCapacity(InitialCapacity);
    return true;
}

// The given array is shared, not copied, so a later add or clear on this list also changes it for
// whoever else holds it.
void CardMoveList::setMoveInfos(TArray* moveInfos) {
    if (!moveInfos) {
        // Every other operation needs an array: keep an empty one rather than none.
        ENGINE_ASSERT(moveInfos, "CardMoveList::setMoveInfos() - Null array.");
        return;
    }
    engine::assignRetained(_moveInfos, moveInfos);
}

int32_t CardMoveList::count() const {
    return _moveInfos->count();
}

int32_t CardMoveList::getNumMoves() const {
    return count();
}

bool CardMoveList::isEmpty() const {
    return count() == 0;
}

CardMoveInfo* CardMoveList::getMoveInfo(int32_t index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return dynamic_cast<CardMoveInfo*>(_moveInfos->getObjectAtIndex(index));
}

CardMoveInfo* CardMoveList::getFirstMoveInfo() const {
    return getMoveInfo(0);
}

// On an empty list the index is -1, which getMoveInfo answers with null; removeLastMoveInfo relies
// on the same test.
CardMoveInfo* CardMoveList::getLastMoveInfo() const {
    return getMoveInfo(count() - 1);
}

void CardMoveList::add(CardMoveInfo* record) {
    if (!record) {
        ENGINE_ASSERT(record, "CardMoveList::add() - Null record.");
        return;
    }
    _moveInfos->addObject(record);
}

bool CardMoveList::remove(CardMoveInfo* record) {
    if (!record || !_moveInfos->containsObject(record)) {
        return false;
    }
    _moveInfos->removeObject(record, true);
    return true;
}

CardMoveInfo* CardMoveList::removeAt(int32_t index) {
    CardMoveInfo* record = getMoveInfo(index);
    if (!record) {
        return nullptr;
    }
    // The array's hold on the record may be the last one, so the record is retained before the
    // removal; the autorelease then balances that retain later.
    record->retain();
    record->autorelease();
    _moveInfos->removeObjectAtIndex(index, true);
    return record;
}

CardMoveInfo* CardMoveList::removeFirstMoveInfo() {
    return removeAt(0);
}

CardMoveInfo* CardMoveList::removeLastMoveInfo() {
    return removeAt(count() - 1);
}

void CardMoveList::addAll(const CardMoveList* other) {
    if (other) {
        addAll(other->getMoveInfos());
    }
}

void CardMoveList::addAll(const TArray* records) {
    if (!records) {
        return;
    }
    // The source may be this list's own array: walk a fixed number of elements.
    int32_t total = records->count();
    // Adding a list of three records to itself ends with six; testing against the live count would
    // never finish, as each add raises it.
    for (int32_t index = 0; index < total; ++index) {
        CardMoveInfo* record = dynamic_cast<CardMoveInfo*>(records->getObjectAtIndex(index));
        if (!record) {
            ENGINE_ASSERT(record, "CardMoveList::addAll() - Not a move record.");
            continue;
        }
        add(record);
    }
}

void CardMoveList::clear() {
    _moveInfos->removeAllObjects();
}

CardMoveList* CardMoveList::copy(bool deep) const {
    CardMoveList* result = CardMoveList::create();
    int32_t total = count();
    for (int32_t index = 0; index < total; ++index) {
        // An element that is not a move record is left out, so the copy can be shorter than the
        // source.
        if (CardMoveInfo* record = getMoveInfo(index)) {
            result->add(deep ? record->deepClone() : record->clone());
        }
    }
    return result;
}

CardMoveList* CardMoveList::clone() const {
    return copy(false);
}

CardMoveList* CardMoveList::deepClone() const {
    return copy(true);
}

TString* CardMoveList::toSaveString() const {
    // A history has no size limit: built by appending, never through the bounded formatting buffer.
    std::string text;
    appendSaveText(text);
    return TString::create(text);
}

// Two records give "[[..],[..],]" and an empty history gives "[]".
void CardMoveList::appendSaveText(std::string& text) const {
    text += '[';
    int32_t total = count();
    for (int32_t index = 0; index < total; ++index) {
        if (CardMoveInfo* record = getMoveInfo(index)) {
            record->appendSaveText(text);
            text += ',';
        }
    }
    text += ']';
}

CardMoveList* CardMoveList::fromSaveString(TString* text) {
    return text ? fromSaveText(text->getStdString()) : nullptr;
}

// A text without a readable move gives an empty list, not null. For "[[..],[..],]" the outer
// brackets are removed, each inner pair arrives as one piece with its brackets on, and the final
// comma adds no piece.
CardMoveList* CardMoveList::fromSaveText(std::string_view text) {
    CardMoveList* list = CardMoveList::create();
    SaveTextUtils::forEachBlockPiece(SaveTextUtils::untilNul(SaveTextUtils::unwrap(text, '[', ']')),
                                     [list](std::string_view piece) {
                                         if (CardMoveInfo* record = CardMoveInfo::fromSaveText(piece)) {
                                             list->add(record);
                                         }
                                         // True means go on, so one unreadable move does not cut
                                         // off the moves after it.
                                         return true;
                                     });
    return list;
}

} // namespace vexlo
