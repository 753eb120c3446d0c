#include "Classes/GameLayer/GamePlayView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

GamePlayView* GamePlayView::create() {
    auto* view = new GamePlayView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

GamePlayView::~GamePlayView() {
    engine::log("GamePlayView is being deallocated...");
    _delegate = nullptr;
}

bool GamePlayView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    _delegate = nullptr;
    return true;
}

engine::Size GamePlayView::getCardPreferredSize() const {
    return currentLayoutSettings->cardSize;
}

TArray* GamePlayView::getAllHints(bool /*all*/, bool /*emptyTargets*/, UIPile* /*source*/) {
    return TArray::create();
}

TArray* GamePlayView::getUICardsFor(CardList* cards) {
    return cards ? TArray::create() : nullptr;
}

CardAreaView* GamePlayView::getCardAreaView(_area_type /*areaType*/) {
    return nullptr;
}

} // namespace vexlo
