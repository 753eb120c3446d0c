/*
 * Builds a message that is complete with its kind alone: getMsgData() appends nothing to the
 * output, and init() asks for reliable sending without an ack.
 */
#include "Classes/Messages/MessageReplay.h"

namespace vexlo {

MessageReplay::~MessageReplay() = default;

MessageReplay* MessageReplay::create(unsigned char version) {
    return createMessage<MessageReplay>(version);
}

bool MessageReplay::init(unsigned char version) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setNeedAck(false);
    setSendReliable(true);
    return true;
}

TBuffer* MessageReplay::getMsgData() const {
    return getMsgDataOutput();
}

} // namespace vexlo
