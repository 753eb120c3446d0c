#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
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

    static JavaValue ofBoolean(bool value) { return JavaValue(Storage(std::in_place_index<1>, value)); }
    static JavaValue ofInt(std::int32_t value) { return JavaValue(Storage(std::in_place_index<2>, value)); }
    static JavaValue ofLong(std::int64_t value) { return JavaValue(Storage(std::in_place_index<3>, value)); }
    static JavaValue ofFloat(float value) { return JavaValue(Storage(std::in_place_index<4>, value)); }
    static JavaValue ofDouble(double value) { return JavaValue(Storage(std::in_place_index<5>, value)); }
    static JavaValue ofString(std::string text) {
        return JavaValue(Storage(std::in_place_index<6>, std::move(text)));
    }
    static JavaValue ofByteArray(Bytes bytes) {
        return JavaValue(Storage(std::in_place_index<7>, std::move(bytes)));
    }
    static JavaValue ofIntArray(Ints values) {
        return JavaValue(Storage(std::in_place_index<8>, std::move(values)));
    }
    // The Java null of an object kind (string or array).
    static JavaValue nullOf(JavaKind kind);
    // What a failed or missing call gives: false, 0, null or void.
    static JavaValue defaultOf(JavaKind kind);

    JavaKind getKind() const { return static_cast<JavaKind>(_storage.index()); }
    // True for the null of an object kind; primitives and void are never null.
    bool isNull() const;

    // Each accessor gives the kind's default when the value holds another kind.
    bool asBoolean() const;
    std::int32_t asInt() const;
    std::int64_t asLong() const;
    float asFloat() const;
    double asDouble() const;
    // Null when the value is a null string or not a string.
    const std::string* asString() const;
    const Bytes* asByteArray() const;
    const Ints* asIntArray() const;
    // Arrays are passed by reference: an implementation may change their elements.
    Bytes* mutableByteArray();
    Ints* mutableIntArray();

    bool operator==(const JavaValue& other) const = default;

private:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                 std::optional<std::string>, std::optional<Bytes>, std::optional<Ints>>;

    explicit JavaValue(Storage storage) : _storage(std::move(storage)) {}

    Storage _storage;
};

using JavaValues = std::vector<JavaValue>;

} // namespace engine
