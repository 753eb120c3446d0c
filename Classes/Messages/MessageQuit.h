#pragma once

#include "Classes/Messages/MessageWithoutBody.h"

namespace vexlo {

// Message kind 16: the sender leaves the match.
class MessageQuit : public MessageWithoutBody<MessageQuit, 16> {};

} // namespace vexlo
