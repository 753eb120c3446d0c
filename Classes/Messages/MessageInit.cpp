/*
 * Carries the lucky numbers and base time from create() through init() into the message, and
 * getMsgData() appends them as its body.
 */
#include "Classes/Messages/MessageInit.h"

#include "Classes/Messages/MessageFormat.h"
#include "Quillkit/Base/TBuffer.h"

namespace vexlo {

MessageInit::~MessageInit() = default;

MessageInit* MessageInit::create(unsigned char version, const std::vector<std::uint32_t>& luckyNumbers,
                                 double baseTime) {
    return createMessage<MessageInit>(version, luckyNumbers, baseTime);
}

bool MessageInit::init(unsigned char version, const std::vector<std::uint32_t>& luckyNumbers,
                       double baseTime) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setSendReliable(true);
    // Stored only after the base init succeeds, so a failed init leaves both fields unchanged.
    _luckyNumbers = luckyNumbers;
    _baseTime = baseTime;
    return true;
}

TBuffer* MessageInit::getMsgData() const {
    TBuffer* output = getMsgDataOutput();
    // readBody() reads these two fields in the same order.
    WriteLuckyNumbers(_luckyNumbers, output);
    output->append(_baseTime);
    return output;
}

} // namespace vexlo
