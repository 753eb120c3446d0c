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

// A view may leave the tree after the input manager is gone (at exit): there is nothing to leave then,
// and no manager must be made for it.
void removeOnExit(TTouchHandler* handler) {
    if (TInputMgr* input = TInputMgr::getExistingInstance()) {
        input->removeTouchHandler(handler);
    }
}

void removeOnExit(TGestureHandler* handler) {
    if (TInputMgr* input = TInputMgr::getExistingInstance()) {
        input->removeGestureHandler(handler);
    }
}

} // namespace vexlo
