#pragma once

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TMessage.h"
#include "Quillkit/Model/TMessageMgrDelegate.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<unsigned char> bytesOf(vexlo::TBuffer* buffer) {
    if (!buffer) {
        return {};
    }
    const auto* first = reinterpret_cast<const unsigned char*>(buffer->getBytesNoCopy());
    return std::vector<unsigned char>(first, first + buffer->size());
}

inline vexlo::TBuffer* bufferOf(const std::vector<unsigned char>& bytes) {
    return vexlo::TBuffer::create(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<unsigned>(bytes.size()));
}

// One message handed to the game-services client, as it was when sent.
struct SentMessage {
    std::string player; // empty for a message to all players
    std::vector<unsigned char> bytes;
};

// The game-services client singleton for the length of a test: it records every message it is asked to
// send and answers `answer`. The client that was there before goes; the next getInstance() makes a new one.
class RecordingGameKit : public vexlo::TGameKit {
public:
    static RecordingGameKit* install() {
        vexlo::TGameKit::getInstance()->release();
        auto* kit = new RecordingGameKit();
        kit->init();
        return kit;
    }

    bool sendMessageToPlayer(vexlo::TMessage* message, vexlo::TString* playerId) override {
        sent.push_back(
            {playerId ? playerId->getStdString() : std::string("<null>"), bytesOf(message->getMsgData())});
        return answer;
    }
    bool sendMessageToAllPlayers(vexlo::TMessage* message) override {
        sent.push_back({std::string(), bytesOf(message->getMsgData())});
        return answer;
    }

    std::vector<SentMessage> sent;
    bool answer = true;
};

// A message manager's delegate that notes each call ("received <id> from <player>", "invalid <id> from
// <player>"), answers `answer` and then runs `during`.
class RecordingMessageDelegate : public vexlo::TMessageMgrDelegate {
public:
    int onMessageReceived(vexlo::TMessage* message, vexlo::TString* fromPlayer) override {
        note("received", message, fromPlayer);
        return answer;
    }
    void onInvalidMessageReceived(vexlo::TMessage* message, vexlo::TString* fromPlayer) override {
        note("invalid", message, fromPlayer);
    }

    std::vector<std::string> calls;
    int answer = 0;
    std::function<void()> during;

private:
    void note(const char* what, vexlo::TMessage* message, vexlo::TString* fromPlayer) {
        calls.push_back(std::string(what) + " " + std::to_string(message->getMsgID()) + " from " +
                        (fromPlayer ? fromPlayer->getStdString() : std::string("<null>")));
        if (std::function<void()> call = during) {
            call();
        }
    }
};

} // namespace testing_support
