/*
 * Turns received bytes back into a message object. ccMsgFromData() reads the common header
 * (version, id, index), then readBody() picks the message kind by id, reads that kind's fields and
 * passes them to its create(). The fields must be read in the order in which the kind's
 * getMsgData() writes them, since nothing in the data marks where a field begins. A result of
 * false travels up as a truncated message, while an unknown id travels up as a null message.
 */
#include "Classes/Messages/MessageFromData.h"

#include "Classes/Messages/MessageEnd.h"
#include "Classes/Messages/MessageFormat.h"
#include "Classes/Messages/MessageInit.h"
#include "Classes/Messages/MessageQuit.h"
#include "Classes/Messages/MessageReplay.h"
#include "Classes/Messages/MessageSetup.h"
#include "Classes/Messages/MessageStart.h"
#include "Classes/Messages/MessageUpdate.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Model/TMessageAck.h"
#include "Quillkit/Model/TMessageBytes.h"
#include "Quillkit/Model/TMessageDeny.h"
#include "Quillkit/Model/TMessageHello.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace vexlo {

namespace {

// False when the body runs out of bytes. An unknown id is logged here and gives true with no message.
bool readBody(unsigned char version, unsigned char id, TBuffer* data, TMessage*& message) {
    // Cleared first, so the paths that create nothing hand back null.
    message = nullptr;
    switch (id) {
    case TMessageHello::kMsgID: {
        HelloData hello;
        if (!ReadHelloData(data, hello)) {
            return false;
        }
        message = TMessageHello::create(version, hello);
        return true;
    }
    // Both kinds have a body of one byte, so they share the read and differ only in the class
    // created.
    case TMessageAck::kMsgID:
    case TMessageDeny::kMsgID: {
        unsigned char kind = 0;
        if (!readMessageValue(data, kind)) {
            return false;
        }
        // The cast gives both branches a common type, since pointers to two different derived
        // classes don't convert to each other.
        message = id == TMessageAck::kMsgID ? static_cast<TMessage*>(TMessageAck::create(version, kind))
                                            : TMessageDeny::create(version, kind);
        return true;
    }
    case MessageInit::kMsgID: {
        std::vector<std::uint32_t> luckyNumbers;
        double baseTime = 0.0;
        // The order of MessageInit::getMsgData(). With 2 lucky numbers the body takes 1 + 8 + 8 =
        // 17 bytes.
        if (!ReadLuckyNumbers(data, luckyNumbers) || !readMessageValue(data, baseTime)) {
            return false;
        }
        message = MessageInit::create(version, luckyNumbers, baseTime);
        return true;
    }
    case MessageUpdate::kMsgID: {
        UpdateData update;
        // || stops at the first list that is cut short and keeps the order of
        // MessageUpdate::getMsgData(). Four empty lists are valid and take 4 bytes, one count
        // each.
        if (!ReadLines(data, update.firstLines) || !ReadLines(data, update.secondLines) ||
            !ReadCells(data, update.firstCells) || !ReadCells(data, update.secondCells)) {
            return false;
        }
        message = MessageUpdate::create(version, update);
        return true;
    }
    case MessageSetup::kMsgID:
        message = MessageSetup::create(version);
        return true;
    case MessageStart::kMsgID:
        message = MessageStart::create(version);
        return true;
    case MessageEnd::kMsgID:
        message = MessageEnd::create(version);
        return true;
    case MessageReplay::kMsgID:
        message = MessageReplay::create(version);
        return true;
    case MessageQuit::kMsgID:
        message = MessageQuit::create(version);
        return true;
    default:
        ENGINE_ASSERT(false, "Unknown message ID.");
        return true;
    }
}

} // namespace

TMessage* ccMsgFromData(TBuffer* data) {
    try {
        unsigned char version = 0;
        unsigned char id = 0;
        int index = 0;
        TMessage* message = nullptr;
        // Evaluated left to right, so the 6 header bytes (1 + 1 + 4) are consumed before the body,
        // and a failed read skips those after it.
        if (!readMessageValue(data, version) || !readMessageValue(data, id) ||
            !readMessageValue(data, index) || !readBody(version, id, data, message)) {
            ENGINE_ASSERT(false, "ccMsgFromData(data) - Truncated message.");
            return nullptr;
        }
        // Null here after an unknown id, which readBody() has already logged.
        if (message) {
            message->setMsgVer(version);
            // The index is read as a signed int and kept as the same 32 bits: -1 becomes
            // 4294967295.
            message->setMsgIndex(std::bit_cast<std::uint32_t>(index));
        }
        return message;
    } catch (...) {
        // An exception from decoding ends here and becomes the null result, so callers have one
        // failure to handle.
        engine::log("Exception in ccMsgFromData(data).");
    }
    return nullptr;
}

} // namespace vexlo
