#pragma once

#include <concepts>
#include <cstdint>
#include <variant>

#include "Engine/Platform/Bridge/JavaReference.h"
#include "Engine/Platform/Bridge/JavaValue.h"

namespace engine {

// One argument of a static call as the caller passes it: a primitive or an object reference (null is
// the Java null). int is a Java int, long and long long a Java long; texts must be made into Java
// strings first, so a plain character pointer is refused at compile time instead of becoming a bool.
class JavaArgument {
public:
    JavaArgument(bool value) : _value(value) {}
    JavaArgument(int value) : _value(static_cast<std::int32_t>(value)) {}
    JavaArgument(long value) : _value(static_cast<std::int64_t>(value)) {}
    JavaArgument(long long value) : _value(static_cast<std::int64_t>(value)) {}
    JavaArgument(float value) : _value(value) {}
    JavaArgument(double value) : _value(value) {}
    JavaArgument(std::nullptr_t) : _value(static_cast<JavaObjectRef>(nullptr)) {}
    template <typename T>
    requires std::derived_from<T, JavaObjectHandle> JavaArgument(T* reference)
        : _value(static_cast<JavaObjectRef>(reference)) {}
    template <typename T>
    requires(!std::derived_from<T, JavaObjectHandle>) JavaArgument(T* pointer)
    = delete;

    // The kind of a primitive argument; String for any object reference.
    JavaKind getPrimitiveKind() const;
    bool isObject() const { return std::holds_alternative<JavaObjectRef>(_value); }
    JavaObjectRef getObject() const { return isObject() ? std::get<JavaObjectRef>(_value) : nullptr; }
    // The primitive as a value; void for an object reference.
    JavaValue toPrimitiveValue() const;

private:
    std::variant<bool, std::int32_t, std::int64_t, float, double, JavaObjectRef> _value;
};

inline JavaKind JavaArgument::getPrimitiveKind() const {
    switch (_value.index()) {
    case 0:
        return JavaKind::Boolean;
    case 1:
        return JavaKind::Int;
    case 2:
        return JavaKind::Long;
    case 3:
        return JavaKind::Float;
    case 4:
        return JavaKind::Double;
    default:
        return JavaKind::String;
    }
}

inline JavaValue JavaArgument::toPrimitiveValue() const {
    switch (_value.index()) {
    case 0:
        return JavaValue::ofBoolean(std::get<0>(_value));
    case 1:
        return JavaValue::ofInt(std::get<1>(_value));
    case 2:
        return JavaValue::ofLong(std::get<2>(_value));
    case 3:
        return JavaValue::ofFloat(std::get<3>(_value));
    case 4:
        return JavaValue::ofDouble(std::get<4>(_value));
    default:
        return JavaValue();
    }
}

} // namespace engine
