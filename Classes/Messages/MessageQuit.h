#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 16: the sender leaves the match. It has no body.
class MessageQuit : public TMessage {
public:
    static constexpr unsigned char kMsgID = 16;

    MessageQuit() = default;
    ~MessageQuit() override;

    static MessageQuit* create(unsigned char version);

    using TMessage::init;
    virtual bool init(unsigned char version);
    TBuffer* getMsgData() const override;
};

} // namespace vexlo
