#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

class TBuffer;
class TMessage;
class TMessageMgrDelegate;
class TString;

// Sends messages through the game-services client and turns received bytes into messages for the
// delegate, answering each accepted one with an acknowledgement and each refused one with a denial.
// The framework cannot decode: a game's manager supplies createMessageFromData. Main thread only.
class TMessageMgr : public engine::Ref {
public:
    // Throws a TException* "TMessageMgr instance already exists" (code 0) when there is one; a game's
    // manager is the singleton in its place.
    TMessageMgr();
    ~TMessageMgr() override;
    TMessageMgr(const TMessageMgr&) = delete;
    TMessageMgr& operator=(const TMessageMgr&) = delete;

    static TMessageMgr* initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TMessageMgr* getInstance();

    virtual TMessageMgrDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TMessageMgrDelegate* delegate) { _delegate = delegate; }
    virtual bool init();
    // The game-services client's answer.
    virtual bool sendMessage(TMessage* message, TString* player);
    virtual bool sendMessageToAllPlayers(TMessage* message);
    // Acknowledgements are not tracked: false.
    virtual bool isWaitingForAckFor(unsigned char msgID) const;
    virtual bool isWaitingForAnyAck() const;
    // Decodes one message from the data's read position and hands it to the delegate; without a
    // delegate the data is ignored, and data that does not decode is logged and dropped.
    virtual void onDataReceived(TBuffer* data, TString* fromPlayer);
    // An autoreleased message, or null; always null here.
    virtual TMessage* createMessageFromData(TBuffer* data);
    // The version written into acknowledgements and denials.
    virtual unsigned char getCurrentMsgVer() const { return 255; }

private:
    void reply(TMessage* reply, TString* toPlayer);

    TMessageMgrDelegate* _delegate = nullptr; // not retained: the game keeps its delegate alive

    static TMessageMgr* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
