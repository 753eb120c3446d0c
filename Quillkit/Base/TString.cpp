/*
 * Wraps a std::string in a reference-counted object with searching, slicing, formatting and number
 * parsing. The init, append and clear methods change the text in place, while the methods that
 * derive a new text build it through create() and return it autoreleased. Most overloads taking a
 * TString check for null and forward to the const char* form, which does the work. Positions and
 * lengths are counted in bytes; utf8Length() is the one that counts characters.
 */
#include "Quillkit/Base/TString.h"

#include "Engine/Base/DataVisitor.h"
#include "Engine/Base/Utf.h"
#include "Engine/Platform/FileUtils.h"
#include "Quillkit/Base/StringUtils.h"
#include "Quillkit/Base/TArray.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace vexlo {

namespace {

// Skips leading white space, takes an optional sign and stops at the first non-digit: "12abc"
// gives 12 and "abc" gives 0. Values beyond the long long range stick at its limits.
long long leadingInteger(const std::string& text) {
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

// The caller receives no reference of its own and must retain the string to keep it beyond the
// autorelease pool's next drain.
TString* autoreleased(TString* string) {
    string->autorelease();
    return string;
}

} // namespace

// Null becomes the empty text, since a std::string must not be built from a null pointer.
TString::TString(const char* text) : _string(text ? text : "") {}

TString::TString(const std::string& text) : _string(text) {}

TString::TString(const TString& other)
    : engine::Ref(other), engine::Clonable(other), _string(other.getCString()) {}

// Only the text is assigned. The base classes are left alone, so each object keeps its own
// reference count.
TString& TString::operator=(const TString& other) {
    if (this != &other) {
        _string = other._string;
    }
    return *this;
}

TString::~TString() = default;

TString* TString::create(const std::string& text) {
    return autoreleased(new TString(text));
}

TString* TString::createWithData(const unsigned char* bytes, std::size_t length) {
    if (!bytes) {
        return nullptr;
    }
    // The search is bounded by length, so the data needs no terminator. Five bytes "ab", zero,
    // "cd" give "ab"; without a zero byte all of length is used.
    const void* nul = std::memchr(bytes, 0, length);
    std::size_t used =
        nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes) : length;
    return create(std::string(reinterpret_cast<const char*>(bytes), used));
}

TString* TString::createWithFormat(const char* format, ...) {
    auto* string = autoreleased(new TString());
    va_list arguments;
    va_start(arguments, format);
    // The result is not checked: the caller gets a string object even when formatting fails.
    string->initWithFormatAndValist(format, arguments);
    va_end(arguments);
    return string;
}

TString* TString::createWithContentsOfFile(const std::string& path) {
    return create(engine::FileUtils::getInstance()->getStringFromFile(path));
}

bool TString::isEqual(const engine::Ref* object) const {
    // The cast yields null both for a null object and for one of another class, so either compares
    // unequal.
    const auto* other = dynamic_cast<const TString*>(object);
    return other && other->_string == _string;
}

bool TString::initWithString(const TString* other) {
    if (!other) {
        return false;
    }
    // Reached only with a real source; a false answer leaves the present text as it was.
    _string = other->_string;
    return true;
}

bool TString::initWithString(const char* text) {
    if (!text) {
        return false;
    }
    _string = text;
    return true;
}

bool TString::isEqualToString(const TString* other) const {
    return other && isEqualToString(other->getCString());
}

bool TString::isEqualToString(const char* text) const {
    // strcmp stops at the first zero byte, whereas isEqual() compares the full stored length.
    return text && std::strcmp(_string.c_str(), text) == 0;
}

bool TString::isEqualToStringIgnoreCase(const TString* other) const {
    return other && isEqualToStringIgnoreCase(other->getCString());
}

bool TString::isEqualToStringIgnoreCase(const char* text) const {
    // Case is folded byte by byte, so accented letters stored as several UTF-8 bytes match only
    // when their bytes are the same.
    return text && ::strcasecmp(_string.c_str(), text) == 0;
}

bool TString::isIn(const TArray* array) const {
    if (!array) {
        return false;
    }
    for (engine::Ref* element : *array) {
        const auto* text = dynamic_cast<const TString*>(element);
        // Elements that are not strings are passed over and do not end the search.
        if (text && isEqualToString(text)) {
            return true;
        }
    }
    return false;
}

bool TString::isIn(const char* const* list, int count) const {
    if (!list) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // A null entry matches nothing and the scan goes on, so count alone decides where the list
        // ends.
        if (isEqualToString(list[i])) {
            return true;
        }
    }
    return false;
}

bool TString::isIn(const char* first, ...) const {
    if (!first) {
        return false;
    }
    bool found = false;
    va_list arguments;
    va_start(arguments, first);
    // The arguments must end with a null char pointer, or va_arg reads past them. After a match
    // one more argument is fetched before the loop ends; at the latest that is the terminator.
    for (const char* text = first; text && !found; text = va_arg(arguments, const char*)) {
        found = isEqualToString(text);
    }
    va_end(arguments);
    return found;
}

bool TString::isInIgnoreCase(const TArray* array) const {
    if (!array) {
        return false;
    }
    for (engine::Ref* element : *array) {
        const auto* text = dynamic_cast<const TString*>(element);
        if (text && isEqualToStringIgnoreCase(text)) {
            return true;
        }
    }
    return false;
}

bool TString::isInIgnoreCase(const char* const* list, int count) const {
    if (!list) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (isEqualToStringIgnoreCase(list[i])) {
            return true;
        }
    }
    return false;
}

bool TString::isInIgnoreCase(const char* first, ...) const {
    if (!first) {
        return false;
    }
    bool found = false;
    va_list arguments;
    va_start(arguments, first);
    // The same contract as isIn(): the list has to be closed by a null char pointer.
    for (const char* text = first; text && !found; text = va_arg(arguments, const char*)) {
        found = isEqualToStringIgnoreCase(text);
    }
    va_end(arguments);
    return found;
}

TArray* TString::componentsSeparatedByString(const TString* separators) const {
    return componentsSeparatedByString(separators ? separators->getCString() : "");
}

// Every byte of separators is a delimiter by itself, and empty pieces are dropped: "a, b" split by
// ", " gives "a" and "b", and so does "a,,b" split by ",". With null or empty separators the whole
// text is one piece; an empty text gives an empty array.
TArray* TString::componentsSeparatedByString(const char* separators) const {
    TArray* pieces = TArray::create();
    const char* rest = _string.c_str();
    const char* delimiters = separators ? separators : "";
    while (*rest) {
        std::size_t piece = std::strcspn(rest, delimiters);
        if (piece > 0) {
            auto* text = new TString(std::string(rest, piece));
            pieces->addObject(text);
            // Drops the reference that new left here, now that the array has been given the piece.
            text->release();
        }
        rest += piece;
        // Steps over one delimiter but not over the terminating zero, which would carry rest
        // beyond the text.
        if (*rest) {
            ++rest;
        }
    }
    return pieces;
}

void TString::clear() {
    _string.clear();
}

bool TString::appendFormatted(const char* format, va_list arguments) {
    // Formatting goes into a separate string, so a failure leaves the text unchanged and an
    // argument may point into this string's own text.
    std::string formatted;
    if (!StringUtils::formatV(formatted, format, arguments)) {
        return false;
    }
    _string += formatted;
    return true;
}

void TString::appendFormat(const TString* format, ...) {
    if (!format) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    appendFormatted(format->getCString(), arguments);
    va_end(arguments);
}

void TString::appendFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    appendFormatted(format, arguments);
    va_end(arguments);
}

// A null format returns this very object, so later changes to the result change this string too.
// Otherwise the result is a new string, and it is empty, without the original text, when
// formatting fails.
TString* TString::stringByAppendingFormat(const TString* format, ...) {
    if (!format) {
        return this;
    }
    std::string formatted;
    va_list arguments;
    va_start(arguments, format);
    bool ok = StringUtils::formatV(formatted, format->getCString(), arguments);
    va_end(arguments);
    return ok ? create(_string + formatted) : create("");
}

TString* TString::stringByAppendingFormat(const char* format, ...) {
    if (!format) {
        return this;
    }
    std::string formatted;
    va_list arguments;
    va_start(arguments, format);
    bool ok = StringUtils::formatV(formatted, format, arguments);
    va_end(arguments);
    return ok ? create(_string + formatted) : create("");
}

void TString::appendString(const TString* text) {
    if (text) {
        appendString(text->getCString());
    }
}

void TString::appendString(const char* text) {
    if (text) {
        _string += text;
    }
}

TString* TString::stringByAppendingString(const TString* text) const {
    // Null counts as empty text, so the result is still a new string and not this one.
    return stringByAppendingString(text ? text->getCString() : "");
}

TString* TString::stringByAppendingString(const char* text) const {
    return create(_string + (text ? text : ""));
}

bool TString::hasPrefix(const TString* text) const {
    return text && hasPrefix(text->getCString());
}

bool TString::hasPrefix(const char* text) const {
    if (!text) {
        return false;
    }
    std::size_t size = std::strlen(text);
    // An empty prefix answers false, and so does one longer than the text.
    return size > 0 && size <= _string.size() && _string.compare(0, size, text) == 0;
}

bool TString::hasSuffix(const TString* text) const {
    return text && hasSuffix(text->getCString());
}

bool TString::hasSuffix(const char* text) const {
    if (!text) {
        return false;
    }
    std::size_t size = std::strlen(text);
    // The size check must come before the subtraction, which would wrap for a longer suffix and
    // make compare() throw. For "image.png" and ".png" the comparison starts at 9 - 4 = 5.
    return size > 0 && size <= _string.size() && _string.compare(_string.size() - size, size, text) == 0;
}

int TString::indexOf(const TString* text, int from) const {
    return text ? indexOf(text->getCString(), from) : -1;
}

int TString::indexOf(const TString* text) const {
    return indexOf(text, 0);
}

int TString::indexOf(const char* text, int from) const {
    if (!text) {
        return -1;
    }
    // A negative start counts as 0. A start equal to the size is still allowed, and there only an
    // empty text is found.
    std::size_t start = from < 0 ? 0 : static_cast<std::size_t>(from);
    if (start > _string.size()) {
        return -1;
    }
    std::size_t found = _string.find(text, start);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int TString::indexOf(const char* text) const {
    return indexOf(text, 0);
}

int TString::lastIndexOf(const TString* text, int from) const {
    return text ? lastIndexOf(text->getCString(), from) : -1;
}

int TString::lastIndexOf(const TString* text) const {
    return lastIndexOf(text, 0);
}

// Finds the last occurrence in the whole text, then rejects it if it begins before from; from is a
// lower bound, not the place where a backward search starts. In "abcabc", "bc" is found at 4 with
// from 2, and gives -1 with from 5.
int TString::lastIndexOf(const char* text, int from) const {
    if (!text) {
        return -1;
    }
    std::size_t start = from < 0 ? 0 : static_cast<std::size_t>(from);
    std::size_t found = _string.rfind(text);
    if (found == std::string::npos || found < start) {
        return -1;
    }
    return static_cast<int>(found);
}

int TString::lastIndexOf(const char* text) const {
    return lastIndexOf(text, 0);
}

TString* TString::substringFromIndex(unsigned int index) const {
    // The huge count is cut down to whatever remains after index.
    return substringWithRange(index, UINT_MAX);
}

TString* TString::substringWithRange(unsigned int start, unsigned int count) const {
    // Both values are clamped, so substr() cannot throw and start + count is never computed, which
    // could overflow. For "hello" with start 3 and count 10, first is 3, left is 2 and the result
    // is "lo"; a start of 9 gives an empty string. A cut may fall inside a multi-byte character.
    std::size_t first = start < _string.size() ? start : _string.size();
    std::size_t left = _string.size() - first;
    std::size_t taken = count < left ? count : left;
    return create(_string.substr(first, taken));
}

TString* TString::substringToIndex(unsigned int index) const {
    return substringWithRange(0, index);
}

TString* TString::lowercaseString() const {
    std::string text = _string;
    for (char& byte : text) {
        // The cast to unsigned char is needed because tolower() is undefined for negative values,
        // which bytes above 127 become where char is signed.
        byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    }
    return create(text);
}

TString* TString::uppercaseString() const {
    std::string text = _string;
    for (char& byte : text) {
        byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    }
    return create(text);
}

int TString::utf8Length() const {
    std::size_t characters = engine::utf8CharacterCount(_string);
    return characters > INT_MAX ? INT_MAX : static_cast<int>(characters);
}

void TString::acceptVisitor(engine::DataVisitor& visitor) {
    visitor.visitObject(this);
}

TString* TString::clone() const {
    // The copy is autoreleased, so a caller that keeps it has to retain it.
    return create(_string);
}

bool TString::initWithFormat(const char* format, ...) {
    // The old text is gone before formatting starts, so no argument may point into this string.
    _string.clear();
    va_list arguments;
    va_start(arguments, format);
    bool ok = initWithFormatAndValist(format, arguments);
    va_end(arguments);
    return ok;
}

bool TString::initWithFormatAndValist(const char* format, va_list arguments) {
    return StringUtils::formatV(_string, format, arguments);
}

int TString::intValue() const {
    // Parsed as long long first, so that too large a number can be clamped: "3000000000" gives
    // 2147483647 where int has 32 bits.
    long long value = leadingInteger(_string);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

unsigned int TString::uintValue() const {
    // Wraps as the C library's conversion does, so "-1" reads as the largest value.
    return static_cast<unsigned int>(leadingInteger(_string));
}

float TString::floatValue() const {
    double value = doubleValue();
    // Converting a double outside the float range is undefined, so such values become infinity
    // here: "1e39" gives positive infinity.
    if (value > FLT_MAX) {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

double TString::doubleValue() const {
    // Reads the longest leading number, so "1.5x" gives 1.5 and a text without one gives 0. The
    // decimal point accepted is that of the current C locale.
    return _string.empty() ? 0.0 : std::strtod(_string.c_str(), nullptr);
}

bool TString::boolValue() const {
    // The match is exact: "FALSE", "no", "0.0" and a single space all count as true.
    return !(_string.empty() || _string == "0" || _string == "false");
}

int TString::compare(const char* text) const {
    // Null compares like the empty text. Only the sign of the result has a meaning.
    return std::strcmp(_string.c_str(), text ? text : "");
}

void TString::append(const std::string& text) {
    _string += text;
}

void TString::appendWithFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    appendFormatted(format, arguments);
    va_end(arguments);
}

void TString::appendFormatUncapped(const char* format, ...) {
    std::string formatted;
    va_list arguments;
    va_start(arguments, format);
    // Formats through formatUncappedV instead of formatV, again into a separate string, so a
    // failure adds nothing.
    bool ok = StringUtils::formatUncappedV(formatted, format, arguments);
    va_end(arguments);
    if (ok) {
        _string += formatted;
    }
}

} // namespace vexlo
