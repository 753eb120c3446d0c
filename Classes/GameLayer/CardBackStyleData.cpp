/*
 * Keeps one retained sprite frame for a card back: the setter swaps the reference and the
 * destructor drops it, which leaves callers' own references alone.
 */
#include "Classes/GameLayer/CardBackStyleData.h"

#include "Engine/Render/SpriteFrame.h"

namespace vexlo {

CardBackStyleData* CardBackStyleData::create() {
    auto* record = new CardBackStyleData();
    record->init();
    record->autorelease();
    return record;
}

CardBackStyleData::~CardBackStyleData() {
    engine::releaseAndClear(_backBg);
}

void CardBackStyleData::setBackBg(engine::SpriteFrame* frame) {
    engine::assignRetained(_backBg, frame);
}

} // namespace vexlo
