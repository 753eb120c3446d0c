#pragma once

#include "Quillkit/Base/TBuffer.h"

#include <cstddef>

namespace vexlo {

// Message bytes come from another device, so every field is read only after checking that it is all
// there: a TBuffer read past the end would answer 0 and look like a real value.

// Whether at least count bytes remain after the read position.
inline bool hasMessageBytes(const TBuffer* input, std::size_t count) {
    return input && input->getReadPosition() <= input->size() &&
           input->size() - input->getReadPosition() >= count;
}

// Reads one value; false, with the buffer and the value untouched, when it is not all there.
template <TBufferValue T>
bool readMessageValue(TBuffer* input, T& value) {
    if (!hasMessageBytes(input, sizeof(T))) {
        return false;
    }
    value = input->get<T>();
    return true;
}

} // namespace vexlo
