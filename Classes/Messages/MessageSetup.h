#pragma once

#include "Classes/Messages/MessageWithoutBody.h"

namespace vexlo {

// Message kind 11: the match is being set up.
class MessageSetup : public MessageWithoutBody<MessageSetup, 11> {};

} // namespace vexlo
