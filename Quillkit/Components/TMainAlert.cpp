/*
 * Keeps a single alert queue: the constructor registers the object through TSingletonGuard, the
 * destructor unregisters it, and getInstance() builds one on demand.
 */
#include "Quillkit/Components/TMainAlert.h"

#include "Quillkit/Base/TSingletonGuard.h"

namespace vexlo {

TMainAlert* TMainAlert::s_instance = nullptr;
TObjectAutoRelease TMainAlert::s_instanceGuard;

TMainAlert::TMainAlert() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TMainAlert");
}

TMainAlert::~TMainAlert() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

TMainAlert* TMainAlert::initSharedInstance() {
    // The pointer is not stored here, as the constructor has already handed s_instance to the
    // guard.
    auto* alert = new TMainAlert();
    alert->init();
    return alert;
}

TMainAlert* TMainAlert::getInstance() {
    return s_instance ? s_instance : initSharedInstance();
}

bool TMainAlert::init() {
    return TAlert::init();
}

void TMainAlert::addNotificationNode(engine::Node* node) {
    addToOverlay(node, NOTIFICATION_Z_ORDER, NOTIFICATION_TAG);
}

} // namespace vexlo
