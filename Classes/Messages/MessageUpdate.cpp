/*
 * Keeps a copy of one UpdateData and writes it as four lists in a row, empty ones included.
 */
#include "Classes/Messages/MessageUpdate.h"

#include "Classes/Messages/MessageFormat.h"

namespace vexlo {

MessageUpdate::~MessageUpdate() = default;

MessageUpdate* MessageUpdate::create(unsigned char version, const UpdateData& data) {
    return createMessage<MessageUpdate>(version, data);
}

bool MessageUpdate::init(unsigned char version, const UpdateData& data) {
    if (!TMessage::init(version, kMsgID)) {
        return false;
    }
    setSendReliable(true);
    _updateData = data;
    return true;
}

TBuffer* MessageUpdate::getMsgData() const {
    TBuffer* output = getMsgDataOutput();
    // The lists carry no tags, only counts, so their order alone tells first from second;
    // readBody() reads them in this same order.
    WriteLines(_updateData.firstLines, output);
    WriteLines(_updateData.secondLines, output);
    WriteCells(_updateData.firstCells, output);
    WriteCells(_updateData.secondCells, output);
    return output;
}

} // namespace vexlo
