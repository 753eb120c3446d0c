/*
 * Provides the single shared queue for short notices, created on first use, and gives its overlay
 * node a z-order and tag of its own.
 */
#include "Quillkit/Components/TQuickAlert.h"

#include "Quillkit/Base/TSingletonGuard.h"

namespace vexlo {

TQuickAlert* TQuickAlert::s_instance = nullptr;
TObjectAutoRelease TQuickAlert::s_instanceGuard;

TQuickAlert::TQuickAlert() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TQuickAlert");
}

TQuickAlert::~TQuickAlert() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

TQuickAlert* TQuickAlert::initSharedInstance() {
    // The constructor registers the object in s_instance through TSingletonGuard, which is why
    // getInstance finds it later without an assignment here.
    auto* alert = new TQuickAlert();
    alert->init();
    return alert;
}

TQuickAlert* TQuickAlert::getInstance() {
    return s_instance ? s_instance : initSharedInstance();
}

bool TQuickAlert::init() {
    if (!TAlert::init()) {
        return false;
    }
    setAnimation(TAlertAnimationVerticalStretch);
    setAnimationDuration(0.4f);
    return true;
}

void TQuickAlert::addNotificationNode(engine::Node* node) {
    addToOverlay(node, NOTIFICATION_Z_ORDER, NOTIFICATION_TAG);
}

} // namespace vexlo
