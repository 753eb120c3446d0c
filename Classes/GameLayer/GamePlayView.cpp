#include "Classes/GameLayer/GamePlayView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"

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

bool GamePlayView::init() {
    return engine::Node::init();
}

engine::Size GamePlayView::getCardPreferredSize() const {
    return currentLayoutSettings->cardSize;
}

} // namespace vexlo
