/*
 * Builds each box through create(), clones included, so a caller must retain one to keep it past
 * the pool's drain.
 */
#include "Engine/Base/Integer.h"

#include "Engine/Base/DataVisitor.h"

namespace engine {

Integer* Integer::create(int value) {
    auto* box = new Integer(value);
    box->autorelease();
    return box;
}

void Integer::acceptVisitor(DataVisitor& visitor) const {
    visitor.visit(this);
}

Integer* Integer::clone() const {
    return create(_value);
}

} // namespace engine
