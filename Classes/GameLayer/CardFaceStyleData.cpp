/*
 * Holds the frames a card face is composed from: one background frame and five arrays, kept
 * through retaining setters. The factory runs init, so a new record has empty arrays and no
 * background until a caller supplies them, and the destructor gives up the six references.
 */
#include "Classes/GameLayer/CardFaceStyleData.h"

#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

CardFaceStyleData* CardFaceStyleData::create() {
    auto* record = new CardFaceStyleData();
    record->init();
    record->autorelease();
    return record;
}

CardFaceStyleData::~CardFaceStyleData() {
    engine::releaseAndClear(_frontBg);
    engine::releaseAndClear(_suitsCenter);
    engine::releaseAndClear(_suitsCenterJQKSpecific);
    engine::releaseAndClear(_suitsCorner);
    engine::releaseAndClear(_ranksBlack);
    engine::releaseAndClear(_ranksRed);
}

void CardFaceStyleData::setFrontBg(engine::SpriteFrame* frame) {
    engine::assignRetained(_frontBg, frame);
}

void CardFaceStyleData::setSuitsCenter(TArray* frames) {
    engine::assignRetained(_suitsCenter, frames);
}

void CardFaceStyleData::setSuitsCenterJQKSpecific(TArray* frames) {
    engine::assignRetained(_suitsCenterJQKSpecific, frames);
}

void CardFaceStyleData::setSuitsCorner(TArray* frames) {
    engine::assignRetained(_suitsCorner, frames);
}

void CardFaceStyleData::setRanksBlack(TArray* frames) {
    engine::assignRetained(_ranksBlack, frames);
}

void CardFaceStyleData::setRanksRed(TArray* frames) {
    engine::assignRetained(_ranksRed, frames);
}

// The capacities only reserve room, so an index is valid only once its slot has been filled.
// Fifteen covers both the 12 court pictures (king of suit 4: (13 − 11) × 4 + 3 = index 11) and the
// 13 ranks.
bool CardFaceStyleData::init() {
    setSuitsCenter(TArray::createWithCapacity(5));
    setSuitsCenterJQKSpecific(TArray::createWithCapacity(15));
    setSuitsCorner(TArray::createWithCapacity(5));
    setRanksBlack(TArray::createWithCapacity(15));
    setRanksRed(TArray::createWithCapacity(15));
    return true;
}

} // namespace vexlo
