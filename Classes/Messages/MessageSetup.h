#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 11: the match is being set up. It has no body.
class MessageSetup : public TMessage {
public:
    static constexpr unsigned char kMsgID = 11;

    MessageSetup() = default;
    ~MessageSetup() override;

    static MessageSetup* create(unsigned char version);

    using TMessage::init;
    virtual bool init(unsigned char version);
    TBuffer* getMsgData() const override;
};

} // namespace vexlo
