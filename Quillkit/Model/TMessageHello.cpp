/*
 * Carries two floats as a message; WriteHelloData and ReadHelloData must keep the same field
 * order.
 */
#include "Quillkit/Model/TMessageHello.h"

#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Model/TMessageBytes.h"

namespace vexlo {

void WriteHelloData(const HelloData& data, TBuffer* output) {
    output->append(data.first);
    output->append(data.second);
}

bool ReadHelloData(TBuffer* input, HelloData& data) {
    // Both floats are checked together, so with 5 bytes left neither the data nor the read
    // position changes.
    if (!hasMessageBytes(input, 2 * sizeof(float))) {
        return false;
    }
    data.first = input->get<float>();
    data.second = input->get<float>();
    return true;
}

TMessageHello::~TMessageHello() = default;

TMessageHello* TMessageHello::create(unsigned char version, const HelloData& data) {
    return createMessage<TMessageHello>(version, data);
}

bool TMessageHello::init(unsigned char version, const HelloData& data) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    _helloData = data;
    return true;
}

// The six-byte header and the 8-byte body make 14 bytes.
TBuffer* TMessageHello::getMsgData() const {
    TBuffer* output = getMsgDataOutput();
    WriteHelloData(_helloData, output);
    return output;
}

} // namespace vexlo
