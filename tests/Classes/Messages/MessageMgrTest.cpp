/*
 * Runs MessageMgr between a recording game kit and a recording delegate. Bytes given to
 * onDataReceived are decoded and handed to the delegate, whose answer decides which reply the kit
 * is asked to send. The tests look at both ends of that path, the delegate's calls and the bytes
 * sent. The manager occupies the single TMessageMgr slot, so the fixture frees the slot before
 * making its own.
 */
#include "Classes/Messages/MessageMgr.h"

#include "Classes/Messages/MessageStart.h"
#include "Classes/Messages/MessageUpdate.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/MessageTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::bufferOf;
using testing_support::LogCapture;
using testing_support::RecordingGameKit;
using testing_support::RecordingMessageDelegate;
using vexlo::MessageMgr;
using vexlo::TString;

constexpr const char* kInvalidVersion = "TMessageMgr::onDataReceived(data,fromPlayer) - Invalid Msg Ver.";
constexpr const char* kCannotConvert =
    "TMessageMgr::onReceivedData(data,fromPlayer) - Cannot convert data to a TMessage.";

class MessageMgrTest : public ::testing::Test {
protected:
    MessageMgrTest() : _kit(RecordingGameKit::install()) {
        // Gives up the present holder of the slot. While one exists, constructing another manager
        // throws.
        vexlo::TMessageMgr::getInstance()->release();
        _mgr = new MessageMgr();
        _mgr->init();
        _mgr->setDelegate(&_delegate);
    }
    ~MessageMgrTest() override {
        // The manager goes before the kit, the reverse of the setup. The delegate is a member and
        // is destroyed after this body, so it outlives this release.
        _mgr->release();
        _kit->release();
        engine::AutoreleasePool::getCurrent().drain();
    }

    RecordingGameKit* _kit;
    MessageMgr* _mgr;
    RecordingMessageDelegate _delegate;
};

TEST_F(MessageMgrTest, ReceivedBytesAreDecodedAndAnsweredWithVersionZero) {
    EXPECT_EQ(vexlo::TMessageMgr::getInstance(), _mgr);
    const struct {
        int answer;
        // An answer of 1 sends an acknowledgement, id 1, and an answer of -1 a denial, id 2.
        unsigned char replyId;
    } cases[] = {{1, 1}, {-1, 2}};
    for (const auto& row : cases) {
        // Both rows share the kit and the delegate, so the first row's records are cleared before
        // the second.
        _kit->sent.clear();
        _delegate.calls.clear();
        _delegate.answer = row.answer;
        LogCapture log;
        // A start message, index 5.
        _mgr->onDataReceived(bufferOf({0x00, 0x0D, 0x05, 0x00, 0x00, 0x00}), TString::create("north"));
        EXPECT_EQ(_delegate.calls, std::vector<std::string>{"received 13 from north"});
        ASSERT_EQ(_kit->sent.size(), 1u) << row.answer;
        const std::vector<unsigned char>& reply = _kit->sent[0].bytes;
        // Six header bytes and one for the id of the message being answered, here 13.
        ASSERT_EQ(reply.size(), 7u);
        EXPECT_EQ(reply[0], 0) << "the game's version";
        EXPECT_EQ(reply[1], row.replyId);
        EXPECT_EQ(reply[6], 13);
        EXPECT_EQ(_kit->sent[0].player, "north");
        // Version 0 is logged as not valid, and the reply goes all the same.
        EXPECT_EQ(log.count(kInvalidVersion), 1) << log.joined();
    }
}

TEST_F(MessageMgrTest, BytesThatDoNotDecodeAreDroppedWithBothLines) {
    // With this answer a message that did reach the delegate would also be answered, so the empty
    // sent list below has something to prove.
    _delegate.answer = 1;
    const std::vector<std::vector<unsigned char>> inputs = {
        {0x00, 0x0C, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01}, // an update cut short
        {0x00, 0x11, 0x01, 0x00, 0x00, 0x00},             // id 17
        {},
    };
    for (const auto& bytes : inputs) {
        LogCapture log;
        _mgr->onDataReceived(bufferOf(bytes), TString::create("south"));
        EXPECT_EQ(log.count(kCannotConvert), 1) << log.joined();
    }
    EXPECT_TRUE(_delegate.calls.empty());
    EXPECT_TRUE(_kit->sent.empty());
}

TEST_F(MessageMgrTest, TakesTheSingletonSlotOfTheFramework) {
    // The exception is thrown as a pointer and has to be caught as one. The checks after the block
    // show that the first manager still holds its state and can send.
    try {
        new MessageMgr();
        FAIL() << "no exception";
    } catch (vexlo::TException* exception) {
        EXPECT_STREQ(exception->getMessage()->getCString(), "TMessageMgr instance already exists");
    }
    EXPECT_EQ(_mgr->getCurrentMsgVer(), 0);
    EXPECT_FALSE(_mgr->isWaitingForAnyAck());
    vexlo::UpdateData update;
    update.secondCells = {engine::Vec2(1.0f, 2.0f)};
    EXPECT_TRUE(_mgr->sendMessage(vexlo::MessageUpdate::create(0, update), TString::create("east")));
    ASSERT_EQ(_kit->sent.size(), 1u);
    // The header, a zero count for each of the three empty lists, and for secondCells a count and
    // two coordinates: 12 bytes.
    EXPECT_EQ(_kit->sent[0].bytes.size(), 6u + 1u + 1u + 1u + 3u);
}

} // namespace
