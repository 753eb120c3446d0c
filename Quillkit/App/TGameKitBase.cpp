/*
 * Initialisation leaves the client without a delegate and cannot fail.
 */
#include "Quillkit/App/TGameKitBase.h"

namespace vexlo {

bool TGameKitBase::init() {
    _delegate = nullptr;
    return true;
}

} // namespace vexlo
