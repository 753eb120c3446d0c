/*
 * Takes received bytes through decoding, a validity check and the delegate, then sends the reply
 * that the delegate's answer calls for. Outgoing messages, replies included, go through TGameKit.
 * The constructor and destructor enter and leave the shared instance through TSingletonGuard.
 */
#include "Quillkit/Model/TMessageMgr.h"

#include "Engine/Base/Log.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Model/TMessage.h"
#include "Quillkit/Model/TMessageAck.h"
#include "Quillkit/Model/TMessageDeny.h"
#include "Quillkit/Model/TMessageMgrDelegate.h"

namespace vexlo {

namespace {

constexpr int kAccepted = 1;
constexpr int kRefused = -1;

} // namespace

TMessageMgr* TMessageMgr::s_instance = nullptr;
TObjectAutoRelease TMessageMgr::s_instanceGuard;

TMessageMgr::TMessageMgr() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TMessageMgr");
}

TMessageMgr::~TMessageMgr() {
    _delegate = nullptr;
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

TMessageMgr* TMessageMgr::initSharedInstance() {
    auto* mgr = new TMessageMgr();
    mgr->init();
    return mgr;
}

TMessageMgr* TMessageMgr::getInstance() {
    // A game's manager constructed earlier is found here, so the base one is not made.
    if (!s_instance) {
        initSharedInstance();
    }
    return s_instance;
}

bool TMessageMgr::init() {
    return true;
}

bool TMessageMgr::sendMessage(TMessage* message, TString* player) {
    return TGameKit::getInstance()->sendMessageToPlayer(message, player);
}

bool TMessageMgr::sendMessageToAllPlayers(TMessage* message) {
    return TGameKit::getInstance()->sendMessageToAllPlayers(message);
}

bool TMessageMgr::isWaitingForAckFor(unsigned char msgID) const {
    (void)msgID;
    return false;
}

bool TMessageMgr::isWaitingForAnyAck() const {
    return false;
}

TMessage* TMessageMgr::createMessageFromData(TBuffer* data) {
    (void)data;
    return nullptr;
}

void TMessageMgr::onDataReceived(TBuffer* data, TString* fromPlayer) {
    if (!_delegate) {
        return;
    }
    // The delegate may release this manager or the message; both stay until the reply is sent.
    retain();
    // Declared before protectMessage and so destroyed after it: the message is let go first, on
    // every return path.
    TObjectAutoRelease protectSelf(this);
    TMessage* message = data ? createMessageFromData(data) : nullptr;
    if (!message) {
        ENGINE_ASSERT(false,
                      "TMessageMgr::onReceivedData(data,fromPlayer) - Cannot convert data to a TMessage.");
        return;
    }
    message->retain();
    TObjectAutoRelease protectMessage(message);
    if (!message->isValid()) {
        _delegate->onInvalidMessageReceived(message, fromPlayer);
        return;
    }
    // Only 1 and -1 lead to a reply; an answer of 0, for example, sends nothing.
    const int answer = _delegate->onMessageReceived(message, fromPlayer);
    if (answer == kAccepted) {
        auto* ack = new TMessageAck();
        // Names the received kind, not its index: a message of kind 7 with index 40 is answered
        // with 7.
        ack->init(getCurrentMsgVer(), message->getMsgID());
        reply(ack, fromPlayer);
    } else if (answer == kRefused) {
        auto* deny = new TMessageDeny();
        deny->init(getCurrentMsgVer(), message->getMsgID());
        reply(deny, fromPlayer);
    }
}

// Takes over the caller's reference and releases it after sending, so the caller must not touch
// the reply again. An override of getCurrentMsgVer that returns 0 trips the assertion.
void TMessageMgr::reply(TMessage* reply, TString* toPlayer) {
    ENGINE_ASSERT(reply->getMsgVer() != 0, "TMessageMgr::onDataReceived(data,fromPlayer) - Invalid Msg Ver.");
    sendMessage(reply, toPlayer);
    reply->release();
}

} // namespace vexlo
