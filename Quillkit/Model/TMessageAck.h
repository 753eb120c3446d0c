#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 1: acknowledges a message kind the receiver accepted. It names the kind (its id), not the
// message; its body is that one byte.
class TMessageAck : public TMessage {
public:
    static constexpr unsigned char kMsgID = 1;

    TMessageAck() = default;
    ~TMessageAck() override;

    static TMessageAck* create(unsigned char version, unsigned char msgToAck);

    using TMessage::init;
    virtual bool init(unsigned char version, unsigned char msgToAck);
    TBuffer* getMsgData() const override;

    virtual unsigned char getMsgToAck() const { return _msgToAck; }
    virtual void setMsgToAck(unsigned char msgToAck) { _msgToAck = msgToAck; }

private:
    unsigned char _msgToAck = 0;
};

} // namespace vexlo
