#include "Quillkit/Components/ViewInputRegistration.h"

#include "Engine/Scene/Node.h"
#include "Quillkit/Input/TInputMgr.h"

namespace vexlo {

void registerOnEnter(const engine::Node* view, TTouchHandler* handler) {
    TInputMgr* input = TInputMgr::getInstance();
    if (view->isRunning()) {
        input->removeTouchHandler(handler);
    }
    input->addTouchHandler(handler);
}

void registerOnEnter(const engine::Node* view, TGestureHandler* handler) {
    TInputMgr* input = TInputMgr::getInstance();
    if (view->isRunning()) {
        input->removeGestureHandler(handler);
    }
    input->addGestureHandler(handler);
}

void removeOnExit(TTouchHandler* handler) {
    TInputMgr::getInstance()->removeTouchHandler(handler);
}

void removeOnExit(TGestureHandler* handler) {
    TInputMgr::getInstance()->removeGestureHandler(handler);
}

} // namespace vexlo
