/*
 * Boxes a double in an autoreleased object; clone makes a separate box with the same value.
 */
#include "Engine/Base/Double.h"

#include "Engine/Base/DataVisitor.h"

namespace engine {

Double* Double::create(double value) {
    auto* box = new Double(value);
    box->autorelease();
    return box;
}

void Double::acceptVisitor(DataVisitor& visitor) const {
    visitor.visit(this);
}

Double* Double::clone() const {
    return create(_value);
}

} // namespace engine
