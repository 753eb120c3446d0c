/*
 * Builds a message with no body: once TMessage::init() accepts the version and kMsgID, init()
 * turns the ack off and reliable sending on.
 */
#include "Classes/Messages/MessageEnd.h"

namespace vexlo {

MessageEnd::~MessageEnd() = default;

MessageEnd* MessageEnd::create(unsigned char version) {
    return createMessage<MessageEnd>(version);
}

bool MessageEnd::init(unsigned char version) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setNeedAck(false);
    setSendReliable(true);
    return true;
}

TBuffer* MessageEnd::getMsgData() const {
    return getMsgDataOutput();
}

} // namespace vexlo
