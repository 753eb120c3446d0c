/*
 * Makes being a visible node the default condition for receiving events.
 */
#include "Quillkit/Input/TInputHandler.h"

#include "Engine/Scene/Node.h"

namespace vexlo {

bool TInputHandler::canHandleEvents() {
    auto* node = dynamic_cast<engine::Node*>(this);
    return node && node->isVisible();
}

} // namespace vexlo
