#pragma once

#include "Quillkit/Base/TArray.h"

namespace vexlo {

// Lets tests read what the public interface keeps private.
class TArrayTestAccess {
public:
    static int capacity(const TArray* array) { return array->capacity(); }
};

} // namespace vexlo
