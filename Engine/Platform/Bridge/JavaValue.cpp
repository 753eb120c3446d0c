#include "Engine/Platform/Bridge/JavaValue.h"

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
    return "?";
}

bool isJavaObjectKind(JavaKind kind) {
    return kind == JavaKind::String || kind == JavaKind::ByteArray || kind == JavaKind::IntArray;
}

JavaValue JavaValue::ofBoolean(bool value) {
    JavaValue result(JavaKind::Boolean);
    result._integer = value ? 1 : 0;
    return result;
}

JavaValue JavaValue::ofInt(std::int32_t value) {
    JavaValue result(JavaKind::Int);
    result._integer = value;
    return result;
}

JavaValue JavaValue::ofLong(std::int64_t value) {
    JavaValue result(JavaKind::Long);
    result._integer = value;
    return result;
}

JavaValue JavaValue::ofFloat(float value) {
    JavaValue result(JavaKind::Float);
    result._real = value;
    return result;
}

JavaValue JavaValue::ofDouble(double value) {
    JavaValue result(JavaKind::Double);
    result._real = value;
    return result;
}

JavaValue JavaValue::ofString(std::string text) {
    JavaValue result(JavaKind::String);
    result._text = std::move(text);
    return result;
}

JavaValue JavaValue::ofByteArray(Bytes bytes) {
    JavaValue result(JavaKind::ByteArray);
    result._bytes = std::move(bytes);
    return result;
}

JavaValue JavaValue::ofIntArray(Ints values) {
    JavaValue result(JavaKind::IntArray);
    result._ints = std::move(values);
    return result;
}

JavaValue JavaValue::nullOf(JavaKind kind) {
    JavaValue result(kind);
    result._null = isJavaObjectKind(kind);
    return result;
}

JavaValue JavaValue::defaultOf(JavaKind kind) {
    return nullOf(kind);
}

} // namespace engine
