#pragma once

#include "Quillkit/Base/TArray.h"

#include <vector>

namespace vexlo {

// The elements of the array, in order, as a list of the element type (not retained: the array keeps
// them). A null array gives an empty list; copying stops at the first element that is not a T, which
// includes the placeholder that stands for null.
template <typename T>
std::vector<T*> VectorFromArray(const TArray* array) {
    std::vector<T*> elements;
    if (!array) {
        return elements;
    }
    elements.reserve(std::size_t(array->count()));
    for (engine::Ref* object : *array) {
        T* element = dynamic_cast<T*>(object);
        if (!element) {
            break;
        }
        elements.push_back(element);
    }
    return elements;
}

} // namespace vexlo
