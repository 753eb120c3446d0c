/*
 * Keeps one hint's cards, source pile and target piles alive together: the setters retain what
 * they are given, the destructor releases it, and create returns an autoreleased object, so a
 * caller that keeps the hint must retain it.
 */
#include "Classes/GameLayer/HintInfo.h"

#include "Classes/GameLayer/UIPile.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

HintInfo* HintInfo::create() {
    auto* hint = new HintInfo();
    if (!hint->init()) {
        hint->release();
        return nullptr;
    }
    hint->autorelease();
    return hint;
}

HintInfo::~HintInfo() {
    engine::releaseAndClear(_uiCards);
    engine::releaseAndClear(_sourcePile);
    engine::releaseAndClear(_targetPiles);
}

void HintInfo::setUICards(TArray* cards) {
    engine::assignRetained(_uiCards, cards);
}

void HintInfo::setSourcePile(UIPile* pile) {
    engine::assignRetained(_sourcePile, pile);
}

void HintInfo::setTargetPiles(TArray* piles) {
    engine::assignRetained(_targetPiles, piles);
}

} // namespace vexlo
