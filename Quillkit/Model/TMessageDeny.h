#pragma once

#include "Quillkit/Model/TMessageNamingKind.h"

namespace vexlo {

// Message kind 2: denies a message the receiver refused, by naming its kind.
class TMessageDeny : public TMessageNamingKind<TMessageDeny, 2> {
public:
    virtual unsigned char getMsgToDeny() const { return _namedKind; }
    virtual void setMsgToDeny(unsigned char msgToDeny) { _namedKind = msgToDeny; }
};

} // namespace vexlo
