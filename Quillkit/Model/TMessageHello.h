#pragma once

#include "Quillkit/Model/TMessage.h"

namespace vexlo {

class TBuffer;

// What a player tells the other on first contact.
struct HelloData {
    float first = 0.0f;
    float second = 0.0f;
};

// The body of a hello: both floats, 4 bytes each.
void WriteHelloData(const HelloData& data, TBuffer* output);
// False, reading nothing, when fewer than 8 bytes remain.
bool ReadHelloData(TBuffer* input, HelloData& data);

// Message kind 0: the first contact; sent neither acknowledged nor reliably.
class TMessageHello : public TMessage {
public:
    static constexpr unsigned char kMsgID = 0;

    TMessageHello() = default;
    ~TMessageHello() override;

    static TMessageHello* create(unsigned char version, const HelloData& data);

    using TMessage::init;
    virtual bool init(unsigned char version, const HelloData& data);
    TBuffer* getMsgData() const override;
    bool isValid() const override { return true; }

    virtual const HelloData& getHelloData() const { return _helloData; }
    virtual void setHelloData(const HelloData& data) { _helloData = data; }

private:
    HelloData _helloData;
};

} // namespace vexlo
