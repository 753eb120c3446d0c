#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered by key, so that writing a map and walking it are deterministic.
using ValueMap = std::map<std::string, Value>;

// A plain value as property lists hold it: nothing, a boolean, a number, a text, a list or a map.
// Every kind has a text form (asString) and converts to the other scalar kinds.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(bool value);
    explicit Value(int value);
    explicit Value(float value);
    explicit Value(double value);
    explicit Value(const char* value);
    explicit Value(std::string value);
    explicit Value(ValueVector value);
    explicit Value(ValueMap value);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    // A text is false when empty, "0" or "false"; a number when it is 0.
    bool asBool() const;
    // Texts convert as the C library reads numbers; out-of-range values saturate.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // The text form: "true"/"false", decimal integers, the shortest text that reads back as the same
    // floating-point number, the text itself, "[a, b]" for a list and "{key: value}" for a map.
    std::string asString() const;
    // The held list or map; an empty one for a value of another kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& other);

    Type _type = Type::NONE;
    union {
        bool boolValue;
        int intValue;
        float floatValue;
        double doubleValue;
    } _number{};
    std::string _text;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

} // namespace engine
