#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 15: the same deal is played again. It has no body.
class MessageReplay : public TMessage {
public:
    static constexpr unsigned char kMsgID = 15;

    MessageReplay() = default;
    ~MessageReplay() override;

    static MessageReplay* create(unsigned char version);

    using TMessage::init;
    virtual bool init(unsigned char version);
    TBuffer* getMsgData() const override;
};

} // namespace vexlo
