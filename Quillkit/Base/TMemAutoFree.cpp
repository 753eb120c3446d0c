#include "Quillkit/Base/TMemAutoFree.h"

#include <cstdlib>

namespace vexlo {

TMemAutoFree::~TMemAutoFree() {
    std::free(_block);
}

} // namespace vexlo
