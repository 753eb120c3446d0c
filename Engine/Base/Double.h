#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

namespace engine {

class DataVisitor;

// A double held by a reference-counted object, so that it can stand in arrays and dictionaries.
class Double : public Ref, public Clonable {
public:
    explicit Double(double value) : _value(value) {}

    // New autoreleased box.
    static Double* create(double value);

    double getValue() const { return _value; }
    void acceptVisitor(DataVisitor& visitor) const;
    Double* clone() const override;

private:
    double _value = 0.0;
};

} // namespace engine
