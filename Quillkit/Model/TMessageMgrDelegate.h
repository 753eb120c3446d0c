#pragma once

namespace vexlo {

class TMessage;
class TString;

// Where the message manager hands the messages it receives.
class TMessageMgrDelegate {
public:
    virtual ~TMessageMgrDelegate() = default;

    // 1 accepts the message (the sender gets an acknowledgement), -1 refuses it (a denial), anything
    // else neither.
    virtual int onMessageReceived(TMessage* message, TString* fromPlayer) = 0;
    // A message whose isValid() is false; nothing is sent back.
    virtual void onInvalidMessageReceived(TMessage* message, TString* fromPlayer) = 0;
};

} // namespace vexlo
