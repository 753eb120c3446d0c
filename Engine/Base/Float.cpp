/*
 * Boxes a float in an autoreleased object; clone makes a separate box with the same value.
 */
#include "Engine/Base/Float.h"

#include "Engine/Base/DataVisitor.h"

namespace engine {

Float* Float::create(float value) {
    auto* box = new Float(value);
    box->autorelease();
    return box;
}

void Float::acceptVisitor(DataVisitor& visitor) const {
    visitor.visit(this);
}

Float* Float::clone() const {
    return create(_value);
}

} // namespace engine
