#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

namespace engine {

class DataVisitor;

// A bool held by a reference-counted object, so that it can stand in arrays and dictionaries.
class Bool : public Ref, public Clonable {
public:
    explicit Bool(bool value) : _value(value) {}

    // New autoreleased box.
    static Bool* create(bool value);

    bool getValue() const { return _value; }
    void acceptVisitor(DataVisitor& visitor) const;
    Bool* clone() const override;

private:
    bool _value = false;
};

} // namespace engine
