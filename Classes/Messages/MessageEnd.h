#pragma once

#include "Classes/Messages/MessageWithoutBody.h"

namespace vexlo {

// Message kind 14: the match has ended.
class MessageEnd : public MessageWithoutBody<MessageEnd, 14> {};

} // namespace vexlo
