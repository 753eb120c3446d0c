/*
 * Keeps the reference counts of one card's images: a setter swaps its retained frame through
 * assignRetained, and the destructor gives up the five references.
 */
#include "Classes/GameLayer/CardUIData.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/SpriteFrame.h"

namespace vexlo {

CardUIData* CardUIData::create() {
    // The new record starts with one reference, and autorelease hands that one to the pool. A
    // caller that wants to keep the record has to retain it.
    auto* record = new CardUIData();
    record->init();
    record->autorelease();
    return record;
}

CardUIData::~CardUIData() {
    engine::log("CardUIData is being deallocated...");
    engine::releaseAndClear(_rankFrame);
    engine::releaseAndClear(_suitCenterFrame);
    engine::releaseAndClear(_suitCornerFrame);
    engine::releaseAndClear(_backBgFrame);
    engine::releaseAndClear(_frontBgFrame);
}

void CardUIData::setRankFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(_rankFrame, frame);
}

void CardUIData::setSuitCenterFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(_suitCenterFrame, frame);
}

void CardUIData::setSuitCornerFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(_suitCornerFrame, frame);
}

void CardUIData::setBackBgFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(_backBgFrame, frame);
}

void CardUIData::setFrontBgFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(_frontBgFrame, frame);
}

} // namespace vexlo
