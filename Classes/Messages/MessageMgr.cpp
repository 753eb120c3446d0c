/*
 * Hands decoding to ccMsgFromData(), whose null for undecodable data goes straight to the caller.
 */
#include "Classes/Messages/MessageMgr.h"

#include "Classes/Messages/MessageFromData.h"

namespace vexlo {

MessageMgr::~MessageMgr() = default;

bool MessageMgr::init() {
    return TMessageMgr::init();
}

TMessage* MessageMgr::createMessageFromData(TBuffer* data) {
    return ccMsgFromData(data);
}

} // namespace vexlo
