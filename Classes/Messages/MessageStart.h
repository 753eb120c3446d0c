#pragma once

#include "Classes/Messages/MessageWithoutBody.h"

namespace vexlo {

// Message kind 13: the match starts.
class MessageStart : public MessageWithoutBody<MessageStart, 13> {};

} // namespace vexlo
