#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

namespace engine {

class DataVisitor;

// A float held by a reference-counted object, so that it can stand in arrays and dictionaries.
class Float : public Ref, public Clonable {
public:
    explicit Float(float value) : _value(value) {}

    // New autoreleased box.
    static Float* create(float value);

    float getValue() const { return _value; }
    void acceptVisitor(DataVisitor& visitor) const;
    Float* clone() const override;

private:
    float _value = 0.0f;
};

} // namespace engine
