#pragma once

#include "Classes/Messages/MessageWithoutBody.h"

namespace vexlo {

// Message kind 15: the same deal is played again.
class MessageReplay : public MessageWithoutBody<MessageReplay, 15> {};

} // namespace vexlo
