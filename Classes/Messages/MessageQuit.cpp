/*
 * Builds a message with no body, which goes out reliably and without asking for an ack; a failed
 * base init leaves both flags untouched.
 */
#include "Classes/Messages/MessageQuit.h"

namespace vexlo {

MessageQuit::~MessageQuit() = default;

MessageQuit* MessageQuit::create(unsigned char version) {
    return createMessage<MessageQuit>(version);
}

bool MessageQuit::init(unsigned char version) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setNeedAck(false);
    setSendReliable(true);
    return true;
}

TBuffer* MessageQuit::getMsgData() const {
    return getMsgDataOutput();
}

} // namespace vexlo
