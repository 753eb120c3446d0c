/*
 * Builds a message with no fields of its own, so init() only registers the kind with TMessage and
 * then sets reliable sending without an ack.
 */
#include "Classes/Messages/MessageSetup.h"

namespace vexlo {

MessageSetup::~MessageSetup() = default;

MessageSetup* MessageSetup::create(unsigned char version) {
    return createMessage<MessageSetup>(version);
}

bool MessageSetup::init(unsigned char version) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setNeedAck(false);
    setSendReliable(true);
    return true;
}

TBuffer* MessageSetup::getMsgData() const {
    return getMsgDataOutput();
}

} // namespace vexlo
