/*
 * Keeps four margins, with assignment routed through the virtual setInset, so an override of it
 * also sees assigned values.
 */
#include "Quillkit/Base/Inset.h"

#include <cfloat>
#include <cmath>

namespace vexlo {

const Inset InsetZero;

Inset::Inset(float leftMargin, float topMargin, float rightMargin, float bottomMargin)
    : left(leftMargin), top(topMargin), right(rightMargin), bottom(bottomMargin) {}

Inset& Inset::operator=(const Inset& other) {
    setInset(other.left, other.top, other.right, other.bottom);
    return *this;
}

void Inset::setInset(float leftMargin, float topMargin, float rightMargin, float bottomMargin) {
    left = leftMargin;
    top = topMargin;
    right = rightMargin;
    bottom = bottomMargin;
}

bool Inset::equals(const Inset& other) const {
    // The tolerance is absolute: from 1.0 up, neighbouring floats lie at least FLT_EPSILON apart,
    // so only identical margins pass. A NaN margin equals nothing, itself included.
    return std::fabs(left - other.left) < FLT_EPSILON && std::fabs(top - other.top) < FLT_EPSILON &&
           std::fabs(right - other.right) < FLT_EPSILON && std::fabs(bottom - other.bottom) < FLT_EPSILON;
}

} // namespace vexlo
