#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// The base of the game's kinds that carry nothing but the header; Kind is the kind itself, Id its id.
// Sent reliably, without an acknowledgement.
template <typename Kind, unsigned char Id>
class MessageWithoutBody : public TMessage {
public:
    static constexpr unsigned char kMsgID = Id;

    static Kind* create(unsigned char version) { return createMessage<Kind>(version); }

    using TMessage::init;
    virtual bool init(unsigned char version) {
        if (!TMessage::init(version, kMsgID)) {
            return false;
        }
        setSendReliable(true);
        return true;
    }
    TBuffer* getMsgData() const override { return getMsgDataOutput(); }
};

} // namespace vexlo
