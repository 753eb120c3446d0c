/*
 * Builds and reads a value whose variant index tells its kind: 1 to 5 hold the plain boolean, int,
 * long, float and double, and 6 to 8 hold an optional string, byte array and int array. The
 * readers look at that index and answer a fallback on a mismatch, without converting or throwing.
 * The index numbers here must therefore stay in step with the order of the types in Storage.
 */
#include "Engine/Platform/JavaValue.h"

namespace engine {

const char* javaKindName(JavaKind kind) {
    switch (kind) {
    case JavaKind::Void:
        return "void";
    case JavaKind::Boolean:
        return "boolean";
    case JavaKind::Int:
        return "int";
    case JavaKind::Long:
        return "long";
    case JavaKind::Float:
        return "float";
    case JavaKind::Double:
        return "double";
    case JavaKind::String:
        return "String";
    case JavaKind::ByteArray:
        return "byte[]";
    case JavaKind::IntArray:
        return "int[]";
    }
    // Reached for a value that no case names, such as an integer cast to the enum.
    return "?";
}

bool isJavaObjectKind(JavaKind kind) {
    return kind == JavaKind::String || kind == JavaKind::ByteArray || kind == JavaKind::IntArray;
}

// The index is spelled out because several alternatives can be built from nullopt, so the type
// alone would not choose one. Primitive kinds have no null: nullOf(JavaKind::Int) is an int of 0.
JavaValue JavaValue::nullOf(JavaKind kind) {
    switch (kind) {
    case JavaKind::String:
        return JavaValue(Storage(std::in_place_index<6>, std::nullopt));
    case JavaKind::ByteArray:
        return JavaValue(Storage(std::in_place_index<7>, std::nullopt));
    case JavaKind::IntArray:
        return JavaValue(Storage(std::in_place_index<8>, std::nullopt));
    default:
        return defaultOf(kind);
    }
}

// This and nullOf call each other, but each passes on only kinds that the other handles itself, so
// the calls end.
JavaValue JavaValue::defaultOf(JavaKind kind) {
    switch (kind) {
    case JavaKind::Void:
        return JavaValue();
    case JavaKind::Boolean:
        return ofBoolean(false);
    case JavaKind::Int:
        return ofInt(0);
    case JavaKind::Long:
        return ofLong(0);
    case JavaKind::Float:
        return ofFloat(0.0f);
    case JavaKind::Double:
        return ofDouble(0.0);
    case JavaKind::String:
    case JavaKind::ByteArray:
    case JavaKind::IntArray:
        return nullOf(kind);
    }
    return JavaValue();
}

// False for void and the primitives, which are never null.
bool JavaValue::isNull() const {
    if (auto* text = std::get_if<6>(&_storage)) {
        return !text->has_value();
    }
    if (auto* bytes = std::get_if<7>(&_storage)) {
        return !bytes->has_value();
    }
    if (auto* ints = std::get_if<8>(&_storage)) {
        return !ints->has_value();
    }
    return false;
}

// Nothing is converted: a value holding an int of 1 answers false here.
bool JavaValue::asBoolean() const {
    auto* value = std::get_if<1>(&_storage);
    return value ? *value : false;
}

std::int32_t JavaValue::asInt() const {
    auto* value = std::get_if<2>(&_storage);
    return value ? *value : 0;
}

std::int64_t JavaValue::asLong() const {
    auto* value = std::get_if<3>(&_storage);
    return value ? *value : 0;
}

float JavaValue::asFloat() const {
    auto* value = std::get_if<4>(&_storage);
    return value ? *value : 0.0f;
}

double JavaValue::asDouble() const {
    auto* value = std::get_if<5>(&_storage);
    return value ? *value : 0.0;
}

// Null stands for both a null string and another kind; isNull tells them apart. The pointer
// reaches into this value and must not outlive it.
const std::string* JavaValue::asString() const {
    auto* value = std::get_if<6>(&_storage);
    return value && value->has_value() ? &**value : nullptr;
}

const JavaValue::Bytes* JavaValue::asByteArray() const {
    auto* value = std::get_if<7>(&_storage);
    return value && value->has_value() ? &**value : nullptr;
}

const JavaValue::Ints* JavaValue::asIntArray() const {
    auto* value = std::get_if<8>(&_storage);
    return value && value->has_value() ? &**value : nullptr;
}

// Lets the caller change the elements in place. A null array has no storage to fill, so it answers
// nullptr too.
JavaValue::Bytes* JavaValue::mutableByteArray() {
    auto* value = std::get_if<7>(&_storage);
    return value && value->has_value() ? &**value : nullptr;
}

JavaValue::Ints* JavaValue::mutableIntArray() {
    auto* value = std::get_if<8>(&_storage);
    return value && value->has_value() ? &**value : nullptr;
}

} // namespace engine
