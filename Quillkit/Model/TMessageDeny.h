#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 2: denies a message kind the receiver refused. It names the kind (its id), not the message;
// its body is that one byte.
class TMessageDeny : public TMessage {
public:
    static constexpr unsigned char kMsgID = 2;

    TMessageDeny() = default;
    ~TMessageDeny() override;

    static TMessageDeny* create(unsigned char version, unsigned char msgToDeny);

    using TMessage::init;
    virtual bool init(unsigned char version, unsigned char msgToDeny);
    TBuffer* getMsgData() const override;

    virtual unsigned char getMsgToDeny() const { return _msgToDeny; }
    virtual void setMsgToDeny(unsigned char msgToDeny) { _msgToDeny = msgToDeny; }

private:
    unsigned char _msgToDeny = 0;
};

} // namespace vexlo
