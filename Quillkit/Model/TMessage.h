#pragma once

#include "Engine/Base/Ref.h"

#include <cstdint>
#include <utility>

namespace vexlo {

class TBuffer;

// The sequence number the next message takes; 1 at start. Every TMessage::init draws one.
extern std::uint32_t MessageIndex;

// A message between players on different devices: its kind (id), the sender's protocol version and a
// sequence number, with its byte form. A message starts with a six-byte header: version (1 byte), id
// (1 byte) and index (the 32-bit pattern, little-endian); each kind's body follows it.
class TMessage : public engine::Ref {
public:
    ~TMessage() override;
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;

    virtual unsigned char getMsgVer() const { return _version; }
    virtual void setMsgVer(unsigned char version) { _version = version; }
    virtual unsigned char getMsgID() const { return _id; }
    virtual void setMsgID(unsigned char id) { _id = id; }
    virtual std::uint32_t getMsgIndex() const { return _index; }
    virtual void setMsgIndex(std::uint32_t index) { _index = index; }
    virtual bool isNeedAck() const { return _needAck; }
    virtual void setNeedAck(bool needAck) { _needAck = needAck; }
    virtual bool isSendReliable() const { return _sendReliable; }
    virtual void setSendReliable(bool sendReliable) { _sendReliable = sendReliable; }
    virtual bool isValid() const { return true; }

    // Takes the next index from MessageIndex and clears both flags.
    virtual bool init(unsigned char version, unsigned char id);
    // The whole message as a new autoreleased buffer; null here, as a plain message has no body.
    virtual TBuffer* getMsgData() const;
    // A new autoreleased buffer (64 bytes reserved) holding the header.
    virtual TBuffer* getMsgDataOutput() const;

protected:
    TMessage() = default;

    // Every kind's create(): a new message run through its init, autoreleased; null (and released) when
    // init fails.
    template <typename Message, typename... Arguments>
    static Message* createMessage(Arguments&&... arguments) {
        auto* message = new Message();
        if (!message->init(std::forward<Arguments>(arguments)...)) {
            message->release();
            return nullptr;
        }
        message->autorelease();
        return message;
    }

private:
    unsigned char _version = 0;
    unsigned char _id = 0;
    std::uint32_t _index = 0;
    bool _needAck = false;
    bool _sendReliable = false;
};

} // namespace vexlo
