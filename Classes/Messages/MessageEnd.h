#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 14: the match has ended. It has no body.
class MessageEnd : public TMessage {
public:
    static constexpr unsigned char kMsgID = 14;

    MessageEnd() = default;
    ~MessageEnd() override;

    static MessageEnd* create(unsigned char version);

    using TMessage::init;
    virtual bool init(unsigned char version);
    TBuffer* getMsgData() const override;
};

} // namespace vexlo
