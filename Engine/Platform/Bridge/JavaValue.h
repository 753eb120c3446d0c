#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The kinds of values that cross the static-method bridge, as the type letters of a method signature
// name them: V, Z, I, J, F, D, Ljava/lang/String;, [B and [I.
enum class JavaKind { Void, Boolean, Int, Long, Float, Double, String, ByteArray, IntArray };

const char* javaKindName(JavaKind kind);
bool isJavaObjectKind(JavaKind kind);

// A value as a Java-side implementation sees it: a primitive, or a string or array that may be null.
// Strings are UTF-8.
class JavaValue {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Ints = std::vector<std::int32_t>;

    JavaValue() = default; // void

    static JavaValue ofBoolean(bool value);
    static JavaValue ofInt(std::int32_t value);
    static JavaValue ofLong(std::int64_t value);
    static JavaValue ofFloat(float value);
    static JavaValue ofDouble(double value);
    static JavaValue ofString(std::string text);
    static JavaValue ofByteArray(Bytes bytes);
    static JavaValue ofIntArray(Ints values);
    // The Java null of an object kind (string or array).
    static JavaValue nullOf(JavaKind kind);
    // What a failed or missing call gives: false, 0, null or void.
    static JavaValue defaultOf(JavaKind kind);

    JavaKind getKind() const { return _kind; }
    // True for the null of an object kind; primitives and void are never null.
    bool isNull() const { return _null; }

    // Each accessor gives the kind's default when the value holds another kind.
    bool asBoolean() const { return _kind == JavaKind::Boolean && _integer != 0; }
    std::int32_t asInt() const { return _kind == JavaKind::Int ? static_cast<std::int32_t>(_integer) : 0; }
    std::int64_t asLong() const { return _kind == JavaKind::Long ? _integer : 0; }
    float asFloat() const { return _kind == JavaKind::Float ? static_cast<float>(_real) : 0.0f; }
    double asDouble() const { return _kind == JavaKind::Double ? _real : 0.0; }
    // Null when the value is a null string or not a string.
    const std::string* asString() const { return is(JavaKind::String) ? &_text : nullptr; }
    const Bytes* asByteArray() const { return is(JavaKind::ByteArray) ? &_bytes : nullptr; }
    const Ints* asIntArray() const { return is(JavaKind::IntArray) ? &_ints : nullptr; }
    // Arrays are passed by reference: an implementation may change their elements.
    Bytes* mutableByteArray() { return is(JavaKind::ByteArray) ? &_bytes : nullptr; }
    Ints* mutableIntArray() { return is(JavaKind::IntArray) ? &_ints : nullptr; }

    bool operator==(const JavaValue& other) const = default;

private:
    explicit JavaValue(JavaKind kind) : _kind(kind) {}
    bool is(JavaKind kind) const { return _kind == kind && !_null; }

    // One field per family of kinds; the others keep their empty values, so that equality holds.
    JavaKind _kind = JavaKind::Void;
    bool _null = false;
    std::int64_t _integer = 0; // boolean, int, long
    double _real = 0.0;        // float (exactly), double
    std::string _text;
    Bytes _bytes;
    Ints _ints;
};

using JavaValues = std::vector<JavaValue>;

} // namespace engine
