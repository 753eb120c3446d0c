/*
 * Holds one back frame for the card views: setting a frame swaps the retained reference, while a
 * reset or the destructor gives it up, so the getter answers null until the next set.
 */
#include "Classes/GameLayer/ThemeCacheData.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/SpriteFrame.h"

namespace vexlo {

ThemeCacheData* ThemeCacheData::create() {
    auto* record = new ThemeCacheData();
    record->init();
    record->autorelease();
    return record;
}

ThemeCacheData::~ThemeCacheData() {
    engine::log("ThemeCacheData is being deallocated... ");
    engine::releaseAndClear(_sharedCardBackFrame);
}

void ThemeCacheData::setSharedCardBackFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(_sharedCardBackFrame, frame);
}

void ThemeCacheData::resetSharedCardBackFrame() {
    engine::releaseAndClear(_sharedCardBackFrame);
}

} // namespace vexlo
