#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

// Message kind 13: the match starts. It has no body.
class MessageStart : public TMessage {
public:
    static constexpr unsigned char kMsgID = 13;

    MessageStart() = default;
    ~MessageStart() override;

    static MessageStart* create(unsigned char version);

    using TMessage::init;
    virtual bool init(unsigned char version);
    TBuffer* getMsgData() const override;
};

} // namespace vexlo
