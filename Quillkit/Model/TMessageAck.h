#pragma once

#include "Quillkit/Model/TMessageNamingKind.h"

namespace vexlo {

// Message kind 1: acknowledges a message the receiver accepted, by naming its kind.
class TMessageAck : public TMessageNamingKind<TMessageAck, 1> {
public:
    virtual unsigned char getMsgToAck() const { return _namedKind; }
    virtual void setMsgToAck(unsigned char msgToAck) { _namedKind = msgToAck; }
};

} // namespace vexlo
