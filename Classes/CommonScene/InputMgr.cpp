/*
 * Sets up the shared input manager and hands start-up to TInputMgr, logging its own destruction.
 */
#include "Classes/CommonScene/InputMgr.h"

#include "Engine/Base/Log.h"

namespace vexlo {

bool InputMgr::initSharedInstance() {
    return initSharedInstanceOf<InputMgr>();
}

InputMgr::~InputMgr() {
    engine::log("InputMgr is being deallocated...");
}

bool InputMgr::init() {
    return TInputMgr::init();
}

} // namespace vexlo
