#pragma once

#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// The base of the replies that name a message kind (its id, not the message); Kind is the reply kind
// itself, Id its id. The body is that one byte. Sent reliably, without an acknowledgement.
template <typename Kind, unsigned char Id>
class TMessageNamingKind : public TMessage {
public:
    static constexpr unsigned char kMsgID = Id;

    static Kind* create(unsigned char version, unsigned char namedKind) {
        return createMessage<Kind>(version, namedKind);
    }

    // Takes the place of TMessage::init(version, id): the id is always Id.
    bool init(unsigned char version, unsigned char namedKind) override {
        if (!TMessage::init(version, kMsgID)) {
            return false;
        }
        setSendReliable(true);
        _namedKind = namedKind;
        return true;
    }
    TBuffer* getMsgData() const override {
        TBuffer* output = getMsgDataOutput();
        output->append(_namedKind);
        return output;
    }

protected:
    unsigned char _namedKind = 0;
};

} // namespace vexlo
