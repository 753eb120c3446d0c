/*
 * Builds a message whose kind says everything; init() sets its delivery flags, no ack but
 * reliable, after the base has taken version and kind.
 */
#include "Classes/Messages/MessageStart.h"

namespace vexlo {

MessageStart::~MessageStart() = default;

MessageStart* MessageStart::create(unsigned char version) {
    return createMessage<MessageStart>(version);
}

bool MessageStart::init(unsigned char version) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setNeedAck(false);
    setSendReliable(true);
    return true;
}

TBuffer* MessageStart::getMsgData() const {
    return getMsgDataOutput();
}

} // namespace vexlo
