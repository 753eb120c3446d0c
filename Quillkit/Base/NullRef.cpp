#include "Quillkit/Base/NullRef.h"

namespace vexlo {

NullRef* NullRef::getInstance() {
    // Reachable until exit and never released: arrays in static objects may still hold it.
    static NullRef* const instance = new NullRef();
    return instance;
}

} // namespace vexlo
