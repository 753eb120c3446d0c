/*
 * A record that keeps its own reference to each of its four sprite frames: the setters take it
 * through assignRetained and the destructor gives it back.
 */
#include "Classes/GameLayer/BackDropStyleData.h"

#include "Engine/Render/SpriteFrame.h"

namespace vexlo {

// The caller owns no reference to the result and must retain it to keep it.
BackDropStyleData* BackDropStyleData::create() {
    auto* record = new BackDropStyleData();
    record->init();
    record->autorelease();
    return record;
}

BackDropStyleData::~BackDropStyleData() {
    engine::releaseAndClear(_backDrop);
    engine::releaseAndClear(_placeholderFoundation);
    engine::releaseAndClear(_placeholderTableAux);
    engine::releaseAndClear(_placeholderStock);
}

void BackDropStyleData::setBackDrop(engine::SpriteFrame* frame) {
    engine::assignRetained(_backDrop, frame);
}

void BackDropStyleData::setPlaceholderFoundation(engine::SpriteFrame* frame) {
    engine::assignRetained(_placeholderFoundation, frame);
}

void BackDropStyleData::setPlaceholderTableAux(engine::SpriteFrame* frame) {
    engine::assignRetained(_placeholderTableAux, frame);
}

void BackDropStyleData::setPlaceholderStock(engine::SpriteFrame* frame) {
    engine::assignRetained(_placeholderStock, frame);
}

// Resets the flag alone; frames that are already set stay.
bool BackDropStyleData::init() {
    _pattern = false;
    return true;
}

} // namespace vexlo
