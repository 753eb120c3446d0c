/*
 * Builds the reply to a refused message, with the refused kind as its body.
 */
#include "Quillkit/Model/TMessageDeny.h"

#include "Quillkit/Base/TBuffer.h"

namespace vexlo {

TMessageDeny::~TMessageDeny() = default;

TMessageDeny* TMessageDeny::create(unsigned char version, unsigned char msgToDeny) {
    return createMessage<TMessageDeny>(version, msgToDeny);
}

bool TMessageDeny::init(unsigned char version, unsigned char msgToDeny) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setSendReliable(true);
    _msgToDeny = msgToDeny;
    return true;
}

// Denying kind 5 in version 255 gives seven bytes: 255, 2, the four index bytes, then 5.
TBuffer* TMessageDeny::getMsgData() const {
    TBuffer* output = getMsgDataOutput();
    output->append(_msgToDeny);
    return output;
}

} // namespace vexlo
