/*
 * Stores one tagged value and converts it between kinds. _type tells which member is live: _number
 * for the scalars, _text for a text, _vector or _map for a container. asString() and operator==()
 * dereference the container pointers on the strength of _type alone, so constructors, copies and
 * moves must keep the two in step. Copies are deep, and since containers nest, copying, comparing
 * and writing out recurse.
 */
#include "Engine/Base/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Casting a double outside the int range is undefined, so NaN and both limits are handled before
// the cast. The cast drops the fraction: -1.9 gives -1.
int saturatingInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int textToInt(const std::string& text) {
    // Reads the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0. Overflow
    // in strtoll() yields its own limits, which the clamps below then cut to int.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// A template so that a float is written at float precision: 0.1f gives "0.1", whereas widened to
// double it would give "0.10000000149011612".
template <typename Number>
std::string shortestText(Number value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars() writes no terminating null, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

const ValueVector& emptyVector() {
    // Allocated once and not destroyed, so references handed out stay valid even while other
    // static objects are torn down at exit.
    static const ValueVector* const empty = new ValueVector();
    return *empty;
}

const ValueMap& emptyMap() {
    static const ValueMap* const empty = new ValueMap();
    return *empty;
}

} // namespace

const Value Value::Null;

Value::Value(bool value) : _type(Type::BOOLEAN) {
    _number.boolValue = value;
}

Value::Value(int value) : _type(Type::INTEGER) {
    _number.intValue = value;
}

Value::Value(float value) : _type(Type::FLOAT) {
    _number.floatValue = value;
}

Value::Value(double value) : _type(Type::DOUBLE) {
    _number.doubleValue = value;
}

// A null pointer becomes an empty text of type STRING, not a null value.
Value::Value(const char* value) : _type(Type::STRING), _text(value ? value : "") {}

Value::Value(std::string value) : _type(Type::STRING), _text(std::move(value)) {}

Value::Value(ValueVector value)
    : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(value))) {}

Value::Value(ValueMap value) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(value))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : _type(other._type), _number(other._number), _text(std::move(other._text)),
      _vector(std::move(other._vector)), _map(std::move(other._map)) {
    // Moving the pointers leaves the source's _type as it was. Without the reset, a moved-from
    // list would still say VECTOR while holding no vector.
    other.reset();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The other may live inside this value's own list or map: copy before dropping ours.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Keeps the old contents alive until the end of the block, because the other may be an
        // element of this value's own list or map. Freeing them first would destroy the source
        // before it is read.
        Value keep(std::move(*this));
        _type = other._type;
        _number = other._number;
        _text = std::move(other._text);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        other.reset();
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    _type = Type::NONE;
    _number = {};
    _text.clear();
    _vector.reset();
    _map.reset();
}

// Expects a freshly constructed target: a container the source lacks is not cleared here.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    _number = other._number;
    _text = other._text;
    if (other._vector) {
        _vector = std::make_unique<ValueVector>(*other._vector);
    }
    if (other._map) {
        _map = std::make_unique<ValueMap>(*other._map);
    }
}

bool Value::asBool() const {
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue;
    case Type::INTEGER:
        return _number.intValue != 0;
    case Type::FLOAT:
        return _number.floatValue != 0.0f;
    case Type::DOUBLE:
        return _number.doubleValue != 0.0;
    case Type::STRING:
        return !(_text.empty() || _text == "0" || _text == "false");
    default:
        return false;
    }
}

int Value::asInt() const {
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue ? 1 : 0;
    case Type::INTEGER:
        return _number.intValue;
    case Type::FLOAT:
        return saturatingInt(_number.floatValue);
    case Type::DOUBLE:
        return saturatingInt(_number.doubleValue);
    case Type::STRING:
        return textToInt(_text);
    default:
        return 0;
    }
}

float Value::asFloat() const {
    // Returns the stored float directly; the other kinds go through asDouble().
    if (_type == Type::FLOAT) {
        return _number.floatValue;
    }
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue ? 1.0 : 0.0;
    case Type::INTEGER:
        return _number.intValue;
    case Type::FLOAT:
        return _number.floatValue;
    case Type::DOUBLE:
        return _number.doubleValue;
    case Type::STRING:
        return std::strtod(_text.c_str(), nullptr);
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue ? "true" : "false";
    case Type::INTEGER:
        return std::to_string(_number.intValue);
    case Type::FLOAT:
        return shortestText(_number.floatValue);
    case Type::DOUBLE:
        return shortestText(_number.doubleValue);
    case Type::STRING:
        return _text;
    // Elements are joined without quotes or escapes, so the text is not reversible: a list holding
    // the single text "a, b" reads the same as one holding "a" and "b".
    case Type::VECTOR: {
        std::string text = "[";
        for (std::size_t i = 0; i < _vector->size(); ++i) {
            if (i > 0) {
                text += ", ";
            }
            text += (*_vector)[i].asString();
        }
        return text + "]";
    }
    case Type::MAP: {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, value] : *_map) {
            if (!first) {
                text += ", ";
            }
            first = false;
            text += key + ": " + value.asString();
        }
        return text + "}";
    }
    default:
        return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return _map ? *_map : emptyMap();
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted for comparison: Value(1) and Value(1.0f) differ. Past this check
    // both sides hold the same kind, so both container pointers can be followed below.
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
    case Type::NONE:
        return true;
    case Type::BOOLEAN:
        return _number.boolValue == other._number.boolValue;
    case Type::INTEGER:
        return _number.intValue == other._number.intValue;
    // Floating-point values compare exactly, and a NaN value is unequal even to itself.
    case Type::FLOAT:
        return _number.floatValue == other._number.floatValue;
    case Type::DOUBLE:
        return _number.doubleValue == other._number.doubleValue;
    case Type::STRING:
        return _text == other._text;
    case Type::VECTOR:
        return *_vector == *other._vector;
    case Type::MAP:
        return *_map == *other._map;
    }
    return false;
}

} // namespace engine
