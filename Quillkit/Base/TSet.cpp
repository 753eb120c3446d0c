/*
 * Keeps a std::set of raw pointers in step with the reference counts of the objects they point to.
 * Adding retains only on a real insertion and removing releases only on a real erasure, so each
 * member carries exactly one reference from this set until it is removed or the set is destroyed.
 */
#include "Quillkit/Base/TSet.h"

#include "Engine/Base/DataVisitor.h"

namespace vexlo {

TSet::TSet() = default;

TSet::TSet(const TSet& other) : engine::Ref(), _members(other._members) {
    // Copying the std::set copies only pointers; these retains balance the releases that this
    // set's own destructor will make.
    for (engine::Ref* member : _members) {
        member->retain();
    }
}

TSet::~TSet() {
    removeAllObjects();
}

TSet* TSet::create() {
    auto* set = new TSet();
    set->autorelease();
    return set;
}

TSet* TSet::copy() const {
    return new TSet(*this);
}

TSet* TSet::mutableCopy() const {
    return copy();
}

int TSet::count() const {
    return static_cast<int>(_members.size());
}

void TSet::addObject(engine::Ref* object) {
    // insert() reports false for an object already present, so adding it twice still retains it
    // once.
    if (object && _members.insert(object).second) {
        object->retain();
    }
}

void TSet::removeObject(engine::Ref* object) {
    // Erased before the release, which may destroy the object, so the set does not hold a dangling
    // pointer meanwhile.
    if (object && _members.erase(object) > 0) {
        object->release();
    }
}

void TSet::removeAllObjects() {
    // Taken out first: a member's destructor may reach back into this set.
    Members members;
    members.swap(_members);
    for (engine::Ref* member : members) {
        member->release();
    }
}

bool TSet::containsObject(const engine::Ref* object) const {
    return _members.count(const_cast<engine::Ref*>(object)) > 0;
}

TSet::iterator TSet::begin() const {
    return _members.begin();
}

TSet::iterator TSet::end() const {
    return _members.end();
}

engine::Ref* TSet::anyObject() const {
    return _members.empty() ? nullptr : *_members.begin();
}

void TSet::acceptVisitor(engine::DataVisitor& visitor) {
    visitor.visitObject(this);
}

} // namespace vexlo
