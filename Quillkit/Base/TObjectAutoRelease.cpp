#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

TObjectAutoRelease::~TObjectAutoRelease() {
    // Cleared first: the object's destructor may reset this guard (a singleton leaving its slot).
    engine::releaseAndClear(_object);
}

} // namespace vexlo
