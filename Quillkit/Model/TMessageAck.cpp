/*
 * Builds the reply to an accepted message: init sets the header values, and getMsgData writes the
 * header followed by the acknowledged kind.
 */
#include "Quillkit/Model/TMessageAck.h"

#include "Quillkit/Base/TBuffer.h"

namespace vexlo {

TMessageAck::~TMessageAck() = default;

TMessageAck* TMessageAck::create(unsigned char version, unsigned char msgToAck) {
    return createMessage<TMessageAck>(version, msgToAck);
}

bool TMessageAck::init(unsigned char version, unsigned char msgToAck) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    // Has to follow TMessage::init, which clears this flag.
    setSendReliable(true);
    _msgToAck = msgToAck;
    return true;
}

TBuffer* TMessageAck::getMsgData() const {
    TBuffer* output = getMsgDataOutput();
    output->append(_msgToAck);
    return output;
}

} // namespace vexlo
