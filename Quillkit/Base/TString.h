#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

namespace engine {
class DataVisitor;
}

namespace vexlo {

class TArray;

// The string object: a reference-counted holder of one byte string, by convention UTF-8. The content
// may hold any bytes, but every operation that takes or copies a NUL-terminated string stops at the
// first NUL. Creation functions and derived strings are autoreleased. Main thread only.
//
// Formatting goes through a work buffer of StringUtils::kFormatBufferSize bytes and cuts longer
// results; that suits display text. Text that is stored and read back is built with
// appendFormatUncapped or StringUtils::formatUncapped instead.
class TString : public engine::Ref, public engine::Clonable {
public:
    TString() = default;
    explicit TString(const char* text);
    explicit TString(const std::string& text);
    TString(const TString& other);
    TString& operator=(const TString& other);
    ~TString() override;

    static TString* create(const std::string& text);
    // The first `length` bytes, up to the first NUL among them; null for null bytes.
    static TString* createWithData(const unsigned char* bytes, std::size_t length);
    static TString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static TString* createWithContentsOfFile(const std::string& path);

    virtual bool isEqual(const engine::Ref* object) const;
    // Copies the other's whole content; false for null.
    virtual bool initWithString(const TString* other);
    virtual bool initWithString(const char* text);
    virtual bool isEqualToString(const TString* other) const;
    virtual bool isEqualToString(const char* text) const;
    virtual bool isEqualToStringIgnoreCase(const TString* other) const;
    virtual bool isEqualToStringIgnoreCase(const char* text) const;
    // Whether some TString element of the array is equal.
    virtual bool isIn(const TArray* array) const;
    virtual bool isIn(const char* const* list, int count) const;
    // The texts up to the first null.
    virtual bool isIn(const char* first, ...) const __attribute__((sentinel));
    virtual bool isInIgnoreCase(const TArray* array) const;
    virtual bool isInIgnoreCase(const char* const* list, int count) const;
    virtual bool isInIgnoreCase(const char* first, ...) const __attribute__((sentinel));
    // The pieces between any of the separator bytes, empty pieces left out.
    virtual TArray* componentsSeparatedByString(const TString* separators) const;
    virtual void clear();
    // The TString forms take the format object's content as the format. Never pass text that came
    // from a file, the store or the network as a format: its conversions would read arguments that
    // were never passed.
    virtual void appendFormat(const TString* format, ...);
    virtual void appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A null format answers this same object.
    virtual TString* stringByAppendingFormat(const TString* format, ...);
    virtual TString* stringByAppendingFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void appendString(const TString* text);
    virtual void appendString(const char* text);
    virtual TString* stringByAppendingString(const TString* text) const;
    virtual TString* stringByAppendingString(const char* text) const;
    // False for empty text or text longer than the content.
    virtual bool hasPrefix(const TString* text) const;
    virtual bool hasPrefix(const char* text) const;
    virtual bool hasSuffix(const TString* text) const;
    virtual bool hasSuffix(const char* text) const;
    // Byte offsets; -1 when absent. A negative `from` counts as 0.
    virtual int indexOf(const TString* text, int from) const;
    virtual int indexOf(const TString* text) const;
    virtual int indexOf(const char* text, int from) const;
    virtual int indexOf(const char* text) const;
    // The last match at or after `from` (a lower bound, not a starting point).
    virtual int lastIndexOf(const TString* text, int from) const;
    virtual int lastIndexOf(const TString* text) const;
    virtual int lastIndexOf(const char* text, int from) const;
    virtual int lastIndexOf(const char* text) const;
    virtual TString* substringFromIndex(unsigned int index) const;
    // `start` is clamped to the length and `count` to the bytes left after it.
    virtual TString* substringWithRange(unsigned int start, unsigned int count) const;
    virtual TString* substringToIndex(unsigned int index) const;
    virtual TString* lowercaseString() const;
    virtual TString* uppercaseString() const;
    virtual int utf8Length() const;
    virtual void acceptVisitor(engine::DataVisitor& visitor);
    TString* clone() const override;

    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // False, content unchanged, when the work buffer cannot be allocated.
    bool initWithFormatAndValist(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    const char* getCString() const { return _string.c_str(); }
    std::string getStdString() const { return _string; }
    int length() const { return static_cast<int>(_string.size()); }
    // The C library's reading of a decimal number; values beyond 32 bits saturate.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False only for empty content, "0" and "false".
    bool boolValue() const;
    int compare(const char* text) const;

    TArray* componentsSeparatedByString(const char* separators) const;
    void append(const std::string& text);
    void appendWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends the whole formatted result, however long (text that is stored and read back).
    void appendFormatUncapped(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    bool appendFormatted(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    std::string _string;
};

} // namespace vexlo
