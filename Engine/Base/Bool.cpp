/*
 * Boxes a bool in an autoreleased object, so a caller must retain what create or clone returns to
 * keep it.
 */
#include "Engine/Base/Bool.h"

#include "Engine/Base/DataVisitor.h"

namespace engine {

Bool* Bool::create(bool value) {
    auto* box = new Bool(value);
    box->autorelease();
    return box;
}

void Bool::acceptVisitor(DataVisitor& visitor) const {
    visitor.visit(this);
}

Bool* Bool::clone() const {
    return create(_value);
}

} // namespace engine
