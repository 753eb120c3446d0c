#include "Quillkit/Model/TMessage.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Model/TMessageAck.h"
#include "Quillkit/Model/TMessageDeny.h"
#include "Quillkit/Model/TMessageHello.h"
#include "Support/MessageTestDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testing_support::bufferOf;
using testing_support::bytesOf;
using vexlo::HelloData;
using vexlo::MessageIndex;
using vexlo::TMessage;

// A kind without a body of its own.
class PlainMessage : public TMessage {
public:
    PlainMessage() = default;
};

class TMessageTest : public ::testing::Test {
protected:
    ~TMessageTest() override { engine::AutoreleasePool::getCurrent().drain(); }
};

TEST_F(TMessageTest, InitDrawsConsecutiveIndicesAndClearsTheFlags) {
    const std::uint32_t next = MessageIndex;
    auto* plain = new PlainMessage();
    plain->setNeedAck(true);
    plain->setSendReliable(true);
    EXPECT_TRUE(plain->init(7, 42));
    TMessage* hello = vexlo::TMessageHello::create(1, HelloData{});
    TMessage* ack = vexlo::TMessageAck::create(1, 12);

    EXPECT_EQ(plain->getMsgIndex(), next);
    EXPECT_EQ(hello->getMsgIndex(), next + 1);
    EXPECT_EQ(ack->getMsgIndex(), next + 2);
    EXPECT_EQ(MessageIndex, next + 3);
    EXPECT_EQ(plain->getMsgVer(), 7);
    EXPECT_EQ(plain->getMsgID(), 42);
    EXPECT_FALSE(plain->isNeedAck());
    EXPECT_FALSE(plain->isSendReliable());
    EXPECT_TRUE(plain->isValid());
    // A plain message has no byte form; its header still has one.
    EXPECT_EQ(plain->getMsgData(), nullptr);
    plain->release();
}

TEST_F(TMessageTest, HeaderCarriesTheIndexAsItsBitPattern) {
    const struct {
        unsigned char version;
        unsigned char id;
        std::uint32_t index;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {0, 13, 5, {0x00, 0x0D, 0x05, 0x00, 0x00, 0x00}},
        {255, 200, 0x01020304u, {0xFF, 0xC8, 0x04, 0x03, 0x02, 0x01}},
        {3, 0, 0xFFFFFFFEu, {0x03, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& row : cases) {
        PlainMessage message;
        message.init(row.version, row.id);
        message.setMsgIndex(row.index);
        vexlo::TBuffer* header = message.getMsgDataOutput();
        EXPECT_EQ(bytesOf(header), row.bytes) << "index " << row.index;
        EXPECT_EQ(header->getReadPosition(), 0u);
    }
}

TEST_F(TMessageTest, FrameworkKindsHaveTheirIdsFlagsAndBodies) {
    const struct {
        const char* name;
        std::function<TMessage*()> make;
        unsigned char id;
        bool sendReliable;
        std::vector<unsigned char> body;
    } cases[] = {
        {"hello",
         [] {
             return vexlo::TMessageHello::create(3, HelloData{1.5f, -2.0f});
         },
         0,
         false,
         {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0}},
        {"ack", [] { return vexlo::TMessageAck::create(3, 12); }, 1, true, {0x0C}},
        {"deny", [] { return vexlo::TMessageDeny::create(3, 10); }, 2, true, {0x0A}},
    };
    for (const auto& row : cases) {
        TMessage* message = row.make();
        ASSERT_NE(message, nullptr) << row.name;
        EXPECT_EQ(message->getMsgID(), row.id) << row.name;
        EXPECT_EQ(message->getMsgVer(), 3) << row.name;
        EXPECT_FALSE(message->isNeedAck()) << row.name;
        EXPECT_EQ(message->isSendReliable(), row.sendReliable) << row.name;
        EXPECT_TRUE(message->isValid()) << row.name;
        message->setMsgIndex(1);
        std::vector<unsigned char> expected = {0x03, row.id, 0x01, 0x00, 0x00, 0x00};
        expected.insert(expected.end(), row.body.begin(), row.body.end());
        EXPECT_EQ(bytesOf(message->getMsgData()), expected) << row.name;
    }
}

TEST_F(TMessageTest, HelloDataReadsBackAndRefusesAShortBody) {
    vexlo::TBuffer* buffer = vexlo::TBuffer::create(16);
    vexlo::WriteHelloData(HelloData{0.25f, -1e30f}, buffer);
    HelloData read;
    ASSERT_TRUE(vexlo::ReadHelloData(buffer, read));
    EXPECT_EQ(read.first, 0.25f);
    EXPECT_EQ(read.second, -1e30f);
    EXPECT_EQ(buffer->getReadPosition(), 8u);

    // Seven bytes hold the first float but not the second: nothing is read, not even the first.
    vexlo::TBuffer* shorter = bufferOf({0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00});
    HelloData untouched{9.0f, 9.0f};
    EXPECT_FALSE(vexlo::ReadHelloData(shorter, untouched));
    EXPECT_EQ(shorter->getReadPosition(), 0u);
    EXPECT_EQ(untouched.first, 9.0f);
    EXPECT_FALSE(vexlo::ReadHelloData(nullptr, untouched));
}

} // namespace
