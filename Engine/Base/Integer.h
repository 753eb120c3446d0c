#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

namespace engine {

class DataVisitor;

// A int held by a reference-counted object, so that it can stand in arrays and dictionaries.
class Integer : public Ref, public Clonable {
public:
    explicit Integer(int value) : _value(value) {}

    // New autoreleased box.
    static Integer* create(int value);

    int getValue() const { return _value; }
    void acceptVisitor(DataVisitor& visitor) const;
    Integer* clone() const override;

private:
    int _value = 0;
};

} // namespace engine
