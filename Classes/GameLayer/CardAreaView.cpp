#include "Classes/GameLayer/CardAreaView.h"

#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

CardAreaView::~CardAreaView() {
    engine::log("CardAreaView are being deallocated...");
    engine::releaseAndClear(_uiPiles);
}

bool CardAreaView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TArray* piles = TArray::createWithCapacity(10);
    piles->retain();
    engine::releaseAndClear(_uiPiles);
    _uiPiles = piles;
    return true;
}

} // namespace vexlo
