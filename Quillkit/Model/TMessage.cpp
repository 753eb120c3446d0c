#include "Quillkit/Model/TMessage.h"

#include "Quillkit/Base/TBuffer.h"

#include <bit>

namespace vexlo {

std::uint32_t MessageIndex = 1;

namespace {

constexpr unsigned kOutputCapacity = 64;

} // namespace

TMessage::~TMessage() = default;

bool TMessage::init(unsigned char version, unsigned char id) {
    _version = version;
    _id = id;
    _index = MessageIndex++;
    _needAck = false;
    _sendReliable = false;
    return true;
}

TBuffer* TMessage::getMsgData() const {
    return nullptr;
}

TBuffer* TMessage::getMsgDataOutput() const {
    TBuffer* output = TBuffer::create(kOutputCapacity);
    output->append(getMsgVer());
    output->append(getMsgID());
    // The buffer writes signed 32-bit values only; the index travels as its bit pattern.
    output->append(std::bit_cast<int>(getMsgIndex()));
    return output;
}

} // namespace vexlo
