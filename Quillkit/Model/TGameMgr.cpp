#include "Quillkit/Model/TGameMgr.h"

#include "Engine/Base/Log.h"

namespace vexlo {

TGameMgr::~TGameMgr() {
    engine::log("TGameMgr is being deallocated...");
}

} // namespace vexlo
