#pragma once

#include "Engine/Base/Ref.h"

#include <set>

namespace engine {
class DataVisitor;
}

namespace vexlo {

// Distinct reference-counted objects, membership by identity, iterated in address order. The set retains
// each member once. Main thread only.
class TSet : public engine::Ref {
public:
    using Members = std::set<engine::Ref*>;
    using iterator = Members::const_iterator;

    TSet();
    // Holds the other set's members, each retained once more.
    TSet(const TSet& other);
    TSet& operator=(const TSet&) = delete;
    ~TSet() override;

    // New autoreleased empty set.
    static TSet* create();
    // A new set with the same members, not autoreleased: the caller owns one reference.
    TSet* copy() const;
    TSet* mutableCopy() const;

    int count() const;
    void addObject(engine::Ref* object);
    void removeObject(engine::Ref* object);
    void removeAllObjects();
    bool containsObject(const engine::Ref* object) const;
    iterator begin() const;
    iterator end() const;
    // The member with the lowest address, or null when empty.
    engine::Ref* anyObject() const;

    virtual void acceptVisitor(engine::DataVisitor& visitor);

private:
    Members _members;
};

} // namespace vexlo
