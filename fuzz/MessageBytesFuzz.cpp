// Arbitrary bytes as a received message. Decoding must never crash, hang, leak or read past the end; a
// message it accepts must write back exactly the bytes it was read from; and the manager's only replies
// are 7-byte acknowledgements or denials that name the decoded kind.
#include "Classes/Messages/MessageFromData.h"
#include "Classes/Messages/MessageMgr.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TMessage.h"
#include "Quillkit/Model/TMessageMgrDelegate.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// The replies the manager sends, checked as they go.
class CheckingGameKit : public vexlo::TGameKit {
public:
    bool sendMessageToPlayer(vexlo::TMessage* message, vexlo::TString* playerId) override {
        require(playerId && playerId->isEqualToString("peer"), "a reply to someone else");
        vexlo::TBuffer* bytes = message->getMsgData();
        require(bytes && bytes->size() == 7, "a reply that is not 7 bytes");
        // The size check above keeps both reads in range: the reply's id is at offset 1 and the
        // kind it answers is in the last of the 7 bytes, offset 6.
        const unsigned char id = bytes->get<unsigned char>(1);
        require(id == expectedReply, "a reply of the wrong kind");
        require(bytes->get<unsigned char>(6) == expectedKind, "a reply naming another kind");
        ++replies;
        return false;
    }
    bool sendMessageToAllPlayers(vexlo::TMessage*) override {
        require(false, "a reply to all players");
        return false;
    }

    unsigned char expectedReply = 0;
    unsigned char expectedKind = 0;
    int replies = 0;
};

// Answers what the first byte of the input says: accept, refuse or neither.
class ScriptedDelegate : public vexlo::TMessageMgrDelegate {
public:
    int onMessageReceived(vexlo::TMessage* message, vexlo::TString*) override {
        require(message->getMsgID() == receivedKind, "the delegate got another kind");
        ++calls;
        return answer;
    }
    // Shares the counter with accepted messages, so a call for input that did not decode breaks
    // the expected count of 0.
    void onInvalidMessageReceived(vexlo::TMessage*, vexlo::TString*) override { ++calls; }

    int answer = 0;
    unsigned char receivedKind = 0;
    int calls = 0;
};

struct Fixture {
    CheckingGameKit* kit;
    vexlo::MessageMgr* mgr;
    // Held by value while the manager keeps its address; the fixture is never freed, so that
    // address stays good.
    ScriptedDelegate delegate;
};

Fixture& fixture() {
    static Fixture* instance = [] {
        engine::setLogSink([](std::string_view) {});
        // The existing kit is released before the checking one is made. The reply counts below
        // rely on the manager's sends reaching the checking kit.
        vexlo::TGameKit::getInstance()->release();
        auto* made = new Fixture{new CheckingGameKit(), new vexlo::MessageMgr(), {}};
        made->kit->init();
        made->mgr->init();
        made->mgr->setDelegate(&made->delegate);
        return made;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& state = fixture();
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto length = static_cast<unsigned>(size);

    vexlo::TBuffer* input = vexlo::TBuffer::create(bytes, length);
    vexlo::TMessage* message = vexlo::ccMsgFromData(input);
    if (message) {
        // Bytes after the message are allowed: if 7 of 10 bytes are consumed, only those 7 are
        // compared.
        const unsigned consumed = input->getReadPosition();
        vexlo::TBuffer* written = message->getMsgData();
        require(written && written->size() == consumed, "a message writes another length than it read");
        require(std::memcmp(written->getBytesNoCopy(), bytes, consumed) == 0,
                "a message writes other bytes than it read");
    } else {
        require(input->getReadPosition() <= input->size(), "the read position left the buffer");
    }

    // A first byte of 5 gives 5 % 3 = 2, so the answer is -1 and the expected reply id is 2. With
    // answer 0 that id is also 2 but goes unused, since no reply may come.
    const int answers[] = {0, 1, -1};
    state.delegate.answer = size > 0 ? answers[data[0] % 3] : 0;
    state.delegate.receivedKind = message ? message->getMsgID() : 0;
    state.delegate.calls = 0;
    state.kit->expectedReply = state.delegate.answer == 1 ? 1 : 2;
    state.kit->expectedKind = state.delegate.receivedKind;
    state.kit->replies = 0;
    // A fresh buffer, because decoding has moved the read position of the first one.
    state.mgr->onDataReceived(vexlo::TBuffer::create(bytes, length), vexlo::TString::create("peer"));
    require(state.delegate.calls == (message ? 1 : 0), "the delegate was told of other data");
    require(state.kit->replies == (message && state.delegate.answer != 0 ? 1 : 0), "an unexpected reply");

    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
