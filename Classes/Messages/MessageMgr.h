#pragma once

#include "Quillkit/Model/TMessageMgr.h"

namespace vexlo {

// The game's message manager: it decodes every kind through ccMsgFromData. Constructing it makes it
// the TMessageMgr singleton; nothing in the game does.
class MessageMgr : public TMessageMgr {
public:
    MessageMgr() = default;
    ~MessageMgr() override;

    bool init() override;
    TMessage* createMessageFromData(TBuffer* data) override;
    // 0: the replies of this side log that their version is not valid, and are sent all the same.
    unsigned char getCurrentMsgVer() const override { return 0; }
};

} // namespace vexlo
