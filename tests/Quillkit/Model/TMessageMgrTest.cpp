#include "Quillkit/Model/TMessageMgr.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Model/TMessageHello.h"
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
using testing_support::SentMessage;
using vexlo::TMessage;
using vexlo::TMessageMgr;
using vexlo::TString;

constexpr const char* kCannotConvert =
    "TMessageMgr::onReceivedData(data,fromPlayer) - Cannot convert data to a TMessage.";

// A kind the receiver must not accept.
class InvalidMessage : public TMessage {
public:
    bool isValid() const override { return false; }
};

// The framework's manager with a decoder that answers the message it was given, or the framework's
// null when it has none; it counts the decodes.
class ScriptedMessageMgr : public TMessageMgr {
public:
    TMessage* createMessageFromData(vexlo::TBuffer* data) override {
        ++decodes;
        return decoded ? decoded : TMessageMgr::createMessageFromData(data);
    }

    TMessage* decoded = nullptr; // autoreleased by the test
    int decodes = 0;
};

class TMessageMgrTest : public ::testing::Test {
protected:
    TMessageMgrTest() : _kit(RecordingGameKit::install()) {
        // A manager that an earlier test left to the exit guard goes first.
        TMessageMgr::getInstance()->release();
        _mgr = new ScriptedMessageMgr();
        _mgr->init();
    }
    ~TMessageMgrTest() override {
        if (_mgr) {
            _mgr->release();
        }
        _kit->release();
        engine::AutoreleasePool::getCurrent().drain();
    }

    void receive(const std::vector<unsigned char>& bytes = {0x00}) {
        _mgr->onDataReceived(bufferOf(bytes), TString::create("player-7"));
    }

    RecordingGameKit* _kit;
    ScriptedMessageMgr* _mgr = nullptr;
    RecordingMessageDelegate _delegate;
};

TEST_F(TMessageMgrTest, WithoutADelegateDataIsIgnoredSilently) {
    _mgr->decoded = vexlo::TMessageHello::create(1, vexlo::HelloData{});
    LogCapture log;
    receive();
    EXPECT_EQ(_mgr->decodes, 0);
    EXPECT_TRUE(_kit->sent.empty());
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

TEST_F(TMessageMgrTest, TheAnswerDecidesTheReply) {
    const struct {
        int answer;
        std::vector<unsigned char> replyBody; // empty: no reply
    } cases[] = {
        {1, {0x01, 0x2A}},  // acknowledges kind 42
        {-1, {0x02, 0x2A}}, // denies it
        {0, {}},
        {2, {}},
        {-2, {}},
    };
    _mgr->setDelegate(&_delegate);
    for (const auto& row : cases) {
        // Any valid message will do; the reply names its kind, whatever its index.
        _mgr->decoded = vexlo::TMessageHello::create(9, vexlo::HelloData{});
        _mgr->decoded->setMsgID(42);
        _mgr->decoded->setMsgIndex(123456);
        _delegate.answer = row.answer;
        _delegate.calls.clear();
        _kit->sent.clear();
        const std::uint32_t replyIndex = vexlo::MessageIndex;
        LogCapture log;
        receive();

        EXPECT_EQ(_delegate.calls, std::vector<std::string>{"received 42 from player-7"}) << row.answer;
        if (row.replyBody.empty()) {
            EXPECT_TRUE(_kit->sent.empty()) << row.answer;
        } else {
            ASSERT_EQ(_kit->sent.size(), 1u) << row.answer;
            EXPECT_EQ(_kit->sent[0].player, "player-7");
            // The framework's version, 255, and an index of the reply's own.
            std::vector<unsigned char> expected = {0xFF, row.replyBody[0]};
            for (int shift = 0; shift < 32; shift += 8) {
                expected.push_back(static_cast<unsigned char>(replyIndex >> shift));
            }
            expected.push_back(row.replyBody[1]);
            EXPECT_EQ(_kit->sent[0].bytes, expected) << row.answer;
        }
        EXPECT_TRUE(log.lines().empty()) << log.joined();
    }
}

TEST_F(TMessageMgrTest, AnInvalidMessageGoesToItsOwnCallbackWithoutReply) {
    _mgr->setDelegate(&_delegate);
    _delegate.answer = 1;
    auto* message = new InvalidMessage();
    message->init(1, 33);
    message->autorelease();
    _mgr->decoded = message;
    receive();
    EXPECT_EQ(_delegate.calls, std::vector<std::string>{"invalid 33 from player-7"});
    EXPECT_TRUE(_kit->sent.empty());
}

TEST_F(TMessageMgrTest, UndecodableDataIsLoggedAndDropped) {
    _mgr->setDelegate(&_delegate);
    _delegate.answer = 1;
    {
        LogCapture log;
        receive(); // the framework decodes nothing
        EXPECT_EQ(log.count(kCannotConvert), 1) << log.joined();
        EXPECT_EQ(_mgr->decodes, 1);
    }
    {
        // Null data is not even offered to the decoder.
        _mgr->decoded = vexlo::TMessageHello::create(1, vexlo::HelloData{});
        LogCapture log;
        _mgr->onDataReceived(nullptr, TString::create("player-7"));
        EXPECT_EQ(log.count(kCannotConvert), 1) << log.joined();
        EXPECT_EQ(_mgr->decodes, 1);
    }
    EXPECT_TRUE(_delegate.calls.empty());
    EXPECT_TRUE(_kit->sent.empty());
}

TEST_F(TMessageMgrTest, ADelegateThatDropsTheManagerStillGetsItsReplySent) {
    _mgr->setDelegate(&_delegate);
    _delegate.answer = -1;
    _mgr->decoded = vexlo::TMessageHello::create(1, vexlo::HelloData{});
    _delegate.during = [this] {
        _mgr->release();
        _mgr = nullptr;
    };
    receive();
    ASSERT_EQ(_kit->sent.size(), 1u);
    EXPECT_EQ(_kit->sent[0].bytes.size(), 7u);
    EXPECT_EQ(_kit->sent[0].bytes[1], 2); // a denial
}

TEST_F(TMessageMgrTest, IsASingletonThatSendsThroughTheGameServicesClient) {
    EXPECT_EQ(TMessageMgr::getInstance(), _mgr);
    try {
        new TMessageMgr();
        FAIL() << "no exception";
    } catch (vexlo::TException* exception) {
        EXPECT_STREQ(exception->getMessage()->getCString(), "TMessageMgr instance already exists");
    }
    EXPECT_EQ(TMessageMgr::getInstance(), _mgr);

    TMessage* hello = vexlo::TMessageHello::create(4, vexlo::HelloData{});
    EXPECT_TRUE(_mgr->sendMessage(hello, TString::create("player-2")));
    _kit->answer = false;
    EXPECT_FALSE(_mgr->sendMessageToAllPlayers(hello));
    ASSERT_EQ(_kit->sent.size(), 2u);
    EXPECT_EQ(_kit->sent[0].player, "player-2");
    EXPECT_EQ(_kit->sent[1].player, "");
    EXPECT_EQ(_kit->sent[1].bytes, _kit->sent[0].bytes);
    EXPECT_FALSE(_mgr->isWaitingForAckFor(0));
    EXPECT_FALSE(_mgr->isWaitingForAnyAck());

    // Gone, it leaves the slot: the next getInstance() makes the framework's own manager.
    _mgr->release();
    _mgr = nullptr;
    TMessageMgr* fresh = TMessageMgr::getInstance();
    EXPECT_EQ(fresh->getDelegate(), nullptr);
    EXPECT_EQ(fresh->getCurrentMsgVer(), 255);
    EXPECT_EQ(fresh->createMessageFromData(bufferOf({0x00, 0x0D, 0, 0, 0, 0})), nullptr);
}

} // namespace
