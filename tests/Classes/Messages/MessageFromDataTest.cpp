/*
 * Decodes messages with ccMsgFromData and compares them with a table that holds each kind beside
 * its exact bytes. The table drives both directions: its factories make messages to encode, and
 * its bytes are decoded, looked up by name for field checks, joined into a stream and cut short at
 * each length. Messages draw their index from the shared counter MessageIndex, so the tests either
 * overwrite the index or compare the counter before and after a call. Refused data gives null and
 * a log line, and the read position must stay inside the buffer.
 */
#include "Classes/Messages/MessageFromData.h"

#include "Classes/Messages/MessageEnd.h"
#include "Classes/Messages/MessageInit.h"
#include "Classes/Messages/MessageQuit.h"
#include "Classes/Messages/MessageReplay.h"
#include "Classes/Messages/MessageSetup.h"
#include "Classes/Messages/MessageStart.h"
#include "Classes/Messages/MessageUpdate.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Model/TMessageAck.h"
#include "Quillkit/Model/TMessageDeny.h"
#include "Quillkit/Model/TMessageHello.h"
#include "Support/LogCapture.h"
#include "Support/MessageTestDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using testing_support::bufferOf;
using testing_support::bytesOf;
using testing_support::LogCapture;
using vexlo::ccMsgFromData;
using vexlo::MessageIndex;
using vexlo::TMessage;

// Expected for data that ends too early and for null data. An unknown id has a line of its own.
constexpr const char* kTruncated = "ccMsgFromData(data) - Truncated message.";

// One kind of message with the bytes it must encode to. The bytes are written out by hand, so a
// mistake made alike in writing and reading still shows.
struct Encoding {
    const char* name;
    // A function and not a message, because the table is static and outlives the pool drain that
    // ends each test.
    std::function<TMessage*()> make;
    // Put on the message after it is made, since the index drawn at creation depends on what ran
    // before.
    std::uint32_t index;
    std::vector<unsigned char> bytes;
};

// Three lists are filled and secondCells stays empty, so the encoding ends in a bare count of 0.
// The cell (3.7, 300) is written as 0x03 0x2C, that is 3 and 44.
vexlo::UpdateData sampleUpdate() {
    vexlo::UpdateData update;
    update.firstLines = {1, 4};
    update.secondLines = {255};
    update.firstCells = {engine::Vec2(3.7f, 300.0f)};
    return update;
}

// Every kind, with its bytes.
const std::vector<Encoding>& encodings() {
    // Each row starts with the version, the message id and four index bytes, lowest first: index
    // 256 is 00 01 00 00. What follows belongs to the kind, and start, setup, end, replay and quit
    // have nothing more.
    static const std::vector<Encoding> table = {
        {"start", [] { return vexlo::MessageStart::create(0); }, 5, {0x00, 0x0D, 0x05, 0x00, 0x00, 0x00}},
        {"ack",
         [] { return vexlo::TMessageAck::create(0, 12); },
         7,
         {0x00, 0x01, 0x07, 0x00, 0x00, 0x00, 0x0C}},
        {"deny",
         [] { return vexlo::TMessageDeny::create(255, 10); },
         2,
         {0xFF, 0x02, 0x02, 0x00, 0x00, 0x00, 0x0A}},
        {"hello",
         [] {
             // Floats are written in IEEE form, lowest byte first: 1.5 is 0x3FC00000 and becomes
             // 00 00 C0 3F.
             return vexlo::TMessageHello::create(3, vexlo::HelloData{1.5f, -2.0f});
         },
         1,
         {0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0}},
        {"init",
         [] {
             // The payload is a count byte, four bytes for each number and eight for the double,
             // here 1 + 8 + 8 after the six of the header. 0.5 is 0x3FE0000000000000, hence the E0
             // 3F at the end.
             return vexlo::MessageInit::create(0, {1, 2}, 0.5);
         },
         9,
         {0x00, 0x0A, 0x09, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x02,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
        {"init, numbers with the top bit",
         [] { return vexlo::MessageInit::create(1, {0xFFFFFFFFu}, -1.0); },
         0x80000000u,
         {0x01, 0x0A, 0x00, 0x00, 0x00, 0x80, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0xF0, 0xBF}},
        {"update",
         [] { return vexlo::MessageUpdate::create(1, sampleUpdate()); },
         4,
         {0x01, 0x0C, 0x04, 0x00, 0x00, 0x00, 0x02, 0x01, 0x04, 0x01, 0xFF, 0x01, 0x03, 0x2C, 0x00}},
        {"setup", [] { return vexlo::MessageSetup::create(2); }, 3, {0x02, 0x0B, 0x03, 0x00, 0x00, 0x00}},
        {"end", [] { return vexlo::MessageEnd::create(0); }, 0, {0x00, 0x0E, 0x00, 0x00, 0x00, 0x00}},
        {"replay", [] { return vexlo::MessageReplay::create(0); }, 256, {0x00, 0x0F, 0x00, 0x01, 0x00, 0x00}},
        {"quit", [] { return vexlo::MessageQuit::create(9); }, 77, {0x09, 0x10, 0x4D, 0x00, 0x00, 0x00}},
    };
    return table;
}

// Returns a reference into the static table, or to a static empty vector when the name is unknown.
// ADD_FAILURE marks the test as failed without leaving it, so something valid has to be returned.
const std::vector<unsigned char>& bytesNamed(const std::string& name) {
    for (const Encoding& row : encodings()) {
        if (name == row.name) {
            return row.bytes;
        }
    }
    static const std::vector<unsigned char> none;
    ADD_FAILURE() << "no encoding " << name;
    return none;
}

class MessageFromDataTest : public ::testing::Test {
protected:
    // Empties the pool of the messages and buffers that the test made and did not release.
    ~MessageFromDataTest() override { engine::AutoreleasePool::getCurrent().drain(); }
};

TEST_F(MessageFromDataTest, EveryKindEncodesToItsBytesAndDecodesBack) {
    for (const Encoding& row : encodings()) {
        TMessage* original = row.make();
        ASSERT_NE(original, nullptr) << row.name;
        // Replaces the index drawn from the counter, without which the bytes could not be compared
        // with fixed ones.
        original->setMsgIndex(row.index);
        EXPECT_EQ(bytesOf(original->getMsgData()), row.bytes) << row.name;

        vexlo::TBuffer* data = bufferOf(row.bytes);
        TMessage* decoded = ccMsgFromData(data);
        ASSERT_NE(decoded, nullptr) << row.name;
        // Both pointers are dereferenced so that typeid gives the class of the object and not the
        // TMessage of the pointer.
        EXPECT_EQ(typeid(*decoded), typeid(*original)) << row.name;
        EXPECT_EQ(decoded->getMsgID(), original->getMsgID()) << row.name;
        EXPECT_EQ(decoded->getMsgVer(), original->getMsgVer()) << row.name;
        EXPECT_EQ(decoded->getMsgIndex(), row.index) << row.name;
        EXPECT_EQ(decoded->isSendReliable(), original->isSendReliable()) << row.name;
        // A decoded message does not ask for an acknowledgement, whatever the original does, so
        // this is compared with false and not with the original.
        EXPECT_FALSE(decoded->isNeedAck()) << row.name;
        EXPECT_EQ(data->getReadPosition(), data->size()) << row.name;
        // Encoding the decoded message again gives the same bytes. This holds for the update too,
        // as its cells lost their fractions in the first encoding.
        EXPECT_EQ(bytesOf(decoded->getMsgData()), row.bytes) << row.name;
    }
}

TEST_F(MessageFromDataTest, DecodedFieldsAreTheOnesWritten) {
    auto* init = dynamic_cast<vexlo::MessageInit*>(ccMsgFromData(bufferOf(bytesNamed("init"))));
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->getLuckyNumbers(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(init->getBaseTime(), 0.5);

    auto* hello = dynamic_cast<vexlo::TMessageHello*>(ccMsgFromData(bufferOf(bytesNamed("hello"))));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->getHelloData().first, 1.5f);
    EXPECT_EQ(hello->getHelloData().second, -2.0f);

    auto* ack = dynamic_cast<vexlo::TMessageAck*>(ccMsgFromData(bufferOf(bytesNamed("ack"))));
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->getMsgToAck(), 12);

    // Cells come back as the bytes they were written as.
    auto* update = dynamic_cast<vexlo::MessageUpdate*>(ccMsgFromData(bufferOf(bytesNamed("update"))));
    ASSERT_NE(update, nullptr);
    const vexlo::UpdateData& data = update->getUpdateData();
    EXPECT_EQ(data.firstLines, (std::vector<int>{1, 4}));
    EXPECT_EQ(data.secondLines, (std::vector<int>{255}));
    ASSERT_EQ(data.firstCells.size(), 1u);
    EXPECT_EQ(data.firstCells[0].x, 3.0f);
    EXPECT_EQ(data.firstCells[0].y, 44.0f);
    EXPECT_TRUE(data.secondCells.empty());
}

// Making the decoded message advances the counter by one, and the index from the data then takes
// the place of the one drawn. The bytes 39 30 00 00 are 0x3039, which is 12345.
TEST_F(MessageFromDataTest, ADecodeDrawsAnIndexAndKeepsTheOneRead) {
    TMessage* first = vexlo::MessageSetup::create(0);
    TMessage* second = vexlo::MessageSetup::create(0);
    EXPECT_EQ(second->getMsgIndex(), first->getMsgIndex() + 1);

    const std::uint32_t before = MessageIndex;
    TMessage* decoded = ccMsgFromData(bufferOf({0x00, 0x0B, 0x39, 0x30, 0x00, 0x00}));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getMsgIndex(), 12345u);
    EXPECT_EQ(MessageIndex, before + 1);
}

TEST_F(MessageFromDataTest, MessagesAreReadOneAtATimeFromTheReadPosition) {
    std::vector<unsigned char> bytes = {0xAA}; // read already by someone else
    for (const char* name : {"ack", "hello", "quit"}) {
        // begin and end come from two calls, which works because both return a reference to the
        // same table row. Returned by value, they would belong to two different vectors.
        bytes.insert(bytes.end(), bytesNamed(name).begin(), bytesNamed(name).end());
    }
    vexlo::TBuffer* data = bufferOf(bytes);
    // Steps over the 0xAA. A decoder that started from the front of the buffer would take it for a
    // version.
    data->get<unsigned char>();
    std::vector<int> ids;
    while (TMessage* message = ccMsgFromData(data)) {
        ids.push_back(message->getMsgID());
        // Leaves before another decode is tried with no bytes left, which would be refused as
        // truncated.
        if (data->getReadPosition() == data->size()) {
            break;
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 0, 16}));
}

TEST_F(MessageFromDataTest, UnknownIdsAndNullDataGiveNull) {
    // 3 and 9 are the ends of the gap between the known ids 0 to 2 and 10 to 16, and 17 is the
    // first one above them. The header is complete, so the id is the reason for the refusal.
    for (unsigned char id : {3, 9, 17, 255}) {
        LogCapture log;
        EXPECT_EQ(ccMsgFromData(bufferOf({0x00, id, 0x01, 0x00, 0x00, 0x00})), nullptr) << int(id);
        EXPECT_EQ(log.count("Unknown message ID."), 1) << log.joined();
    }
    LogCapture log;
    EXPECT_EQ(ccMsgFromData(nullptr), nullptr);
    EXPECT_EQ(log.count(kTruncated), 1) << log.joined();
}

TEST_F(MessageFromDataTest, EveryShortenedMessageIsRefusedUndecoded) {
    for (const Encoding& row : encodings()) {
        // Runs from no bytes at all to one byte short, so cuts fall inside the header, inside
        // lists and inside single numbers.
        for (std::size_t length = 0; length < row.bytes.size(); ++length) {
            std::vector<unsigned char> prefix(row.bytes.begin(), row.bytes.begin() + length);
            vexlo::TBuffer* data = bufferOf(prefix);
            // Taken right before the decode. An unchanged counter afterwards shows that the length
            // is checked before a message is made.
            const std::uint32_t before = MessageIndex;
            LogCapture log;
            EXPECT_EQ(ccMsgFromData(data), nullptr) << row.name << " cut to " << length;
            EXPECT_EQ(log.count(kTruncated), 1) << row.name << " cut to " << length << ": " << log.joined();
            // No message was made for it.
            EXPECT_EQ(MessageIndex, before) << row.name << " cut to " << length;
            EXPECT_LE(data->getReadPosition(), data->size());
        }
    }
}

TEST_F(MessageFromDataTest, ACountBeyondTheBytesLeftIsRefused) {
    {
        // 200 lines announced, 3 bytes left.
        LogCapture log;
        // The count 0xC8 draws the log line for its size first. The refusal comes from the three
        // bytes left, not from the count being over the limit.
        vexlo::TBuffer* data = bufferOf({0x00, 0x0C, 0x01, 0x00, 0x00, 0x00, 0xC8, 0x01, 0x02, 0x03});
        EXPECT_EQ(ccMsgFromData(data), nullptr);
        EXPECT_TRUE(log.contains("ReadLines(input) - Invalid number of lines.")) << log.joined();
        EXPECT_EQ(log.count(kTruncated), 1) << log.joined();
        EXPECT_LE(data->getReadPosition(), data->size());
    }
    {
        // The largest update there is, 1540 bytes, read from position 2 of a 1541-byte buffer: one short.
        std::vector<unsigned char> bytes = {0x55, 0x55, 0x00, 0x0C, 0x01, 0x00, 0x00, 0x00};
        // Two lists of 255 lines and two of 255 cells, each with its count byte: 6 + 2 x 256 + 2 x
        // 511 = 1540. With the two bytes in front that is 1542, and one is taken off again below.
        for (std::size_t list = 0; list < 4; ++list) {
            bytes.push_back(0xFF);
            bytes.insert(bytes.end(), list < 2 ? 255 : 510, 0x07);
        }
        bytes.pop_back();
        ASSERT_EQ(bytes.size(), 1541u);
        // After two bytes are read, 1539 are left for a message of 1540. A check against the whole
        // size of 1541 would let it through.
        vexlo::TBuffer* data = bufferOf(bytes);
        data->get<unsigned char>();
        data->get<unsigned char>();
        LogCapture log;
        EXPECT_EQ(ccMsgFromData(data), nullptr);
        EXPECT_EQ(log.count(kTruncated), 1) << log.joined();

        // With its last byte it decodes whole.
        bytes.push_back(0x07);
        // Needs a new buffer, as the first one has already been read from and lacks the added
        // byte.
        data = bufferOf(bytes);
        data->get<unsigned char>();
        data->get<unsigned char>();
        auto* update = dynamic_cast<vexlo::MessageUpdate*>(ccMsgFromData(data));
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->getUpdateData().secondCells.size(), 255u);
        EXPECT_EQ(data->getReadPosition(), data->size());
    }
}

} // namespace
