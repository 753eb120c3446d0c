/*
 * Formats numbers and durations, takes delimited text apart, and builds random strings. Text for a
 * size or a point goes through readPair, which strips brackets with stringUnwrap, splits what is
 * left and reads two floats. The bracket-aware split does its own depth counting and does not call
 * the block finders. No state is kept here; random picks come from TRandom, and the UTF functions
 * pass their work to engine helpers.
 */
#include "Quillkit/Base/TStringUtils.h"

#include "Engine/Base/Utf.h"
#include "Quillkit/Base/StringUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TString.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace vexlo {

namespace {

bool isOpening(char byte) {
    return byte == '(' || byte == '<' || byte == '[' || byte == '{';
}

bool isClosing(char byte) {
    return byte == ')' || byte == '>' || byte == ']' || byte == '}';
}

// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
int truncToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Casting an out-of-range float to int is undefined, so the limits are handled first. The
    // bound is 2147483648 because INT_MAX has no exact float and would round up to that value.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The explicit length matters because a piece can end in the middle of the source text. The
// release gives up the reference that came with `new`, leaving the array to keep the piece alive.
void appendPiece(TArray* pieces, const char* start, std::size_t length) {
    auto* piece = new TString(std::string(start, length));
    pieces->addObject(piece);
    piece->release();
}

// The two pieces of "[a,b]" or "{a,b}", or false.
bool readPair(TString* text, const char* separators, float& first, float& second) {
    if (!text) {
        return false;
    }
    TString* inner = TStringUtils::stringUnwrap(text, "[", "]");
    inner = TStringUtils::stringUnwrap(inner, "{", "}");
    TArray* pieces = inner->componentsSeparatedByString(separators);
    // Empty pieces are already left out, so "{,480}" has one piece and fails just as "{1,2,3}"
    // does. On failure `first` and `second` stay as the caller set them.
    if (pieces->count() != 2) {
        return false;
    }
    first = static_cast<TString*>(pieces->getObjectAtIndex(0))->floatValue();
    second = static_cast<TString*>(pieces->getObjectAtIndex(1))->floatValue();
    return true;
}

} // namespace

TString* TStringUtils::decimalFormat(int value) {
    if (value == 0) {
        return TString::create("0");
    }
    // Negating in unsigned arithmetic also works for INT_MIN, whose magnitude 2147483648 does not
    // fit in an int.
    unsigned int magnitude =
        value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    // Four groups hold the largest magnitude, 2,147,483,648. They are filled lowest first: 1234567
    // gives 567, 234, 1.
    unsigned int groups[4] = {};
    int count = 0;
    while (magnitude > 0) {
        groups[count++] = magnitude % 1000;
        magnitude /= 1000;
    }
    TString* text = TString::create(value < 0 ? "-" : "");
    // The highest group is printed unpadded and the lower ones with three digits, so 1005 becomes
    // "1,005" and not "1,5". Zero had to return earlier: it would leave `count` at 0 and this
    // index at -1.
    text->appendFormat("%d", static_cast<int>(groups[count - 1]));
    for (int i = count - 2; i >= 0; --i) {
        text->appendFormat(",%03d", static_cast<int>(groups[i]));
    }
    return text;
}

TString* TStringUtils::elapsedTimeToHHMMSS(float seconds, bool dropZeroHours, bool dropZeroMinutes,
                                           bool pad) {
    // 3665 seconds give 1 hour, a rest of 65, then 1 minute and 5 seconds. Fractions are cut off,
    // so 59.9 shows as 59.
    int hours = truncToInt(seconds / 3600.0f);
    float rest = seconds - static_cast<float>(hours) * 3600.0f;
    int minutes = truncToInt(rest / 60.0f);
    int secs =
        truncToInt(seconds - static_cast<float>(hours) * 3600.0f - static_cast<float>(minutes) * 60.0f);
    if (hours == 0 && dropZeroHours && minutes == 0 && dropZeroMinutes) {
        return TString::createWithFormat(pad ? "%02d" : "%d", secs);
    }
    if (hours == 0 && dropZeroHours) {
        return TString::createWithFormat(pad ? "%02d:%02d" : "%d:%02d", minutes, secs);
    }
    return TString::createWithFormat(pad ? "%02d:%02d:%02d" : "%d:%02d:%02d", hours, minutes, secs);
}

TString* TStringUtils::stringUnwrap(TString* text, const char* prefix, const char* suffix) {
    if (!text || text->length() == 0) {
        return text;
    }
    unsigned int start =
        (prefix && *prefix && text->hasPrefix(prefix)) ? static_cast<unsigned int>(std::strlen(prefix)) : 0;
    // Both ends are tested on the original text, so they can overlap: "aba" with prefix "ab" and
    // suffix "ba" gives start 2 and end 1, and the result is "a".
    unsigned int end = static_cast<unsigned int>(text->length());
    if (suffix && *suffix && text->hasSuffix(suffix)) {
        end -= static_cast<unsigned int>(std::strlen(suffix));
    }
    if (start == 0 && end == static_cast<unsigned int>(text->length())) {
        return text;
    }
    // When prefix and suffix overlap the count wraps and is clamped: everything after the prefix.
    return text->substringWithRange(start, end - start);
}

TArray* TStringUtils::stringSplit(const TString* text, const char* separator, bool blockAware) {
    if (!text) {
        return TArray::create();
    }
    if (!blockAware) {
        return text->componentsSeparatedByString(separator);
    }
    TArray* pieces = TArray::createWithCapacity(10);
    const char* s = text->getCString();
    const std::size_t n = std::strlen(s);
    const std::size_t d = separator ? std::strlen(separator) : 0;
    std::size_t start = 0;
    while (start < n) {
        // Depth restarts at zero for each piece and counts the four bracket kinds together, so
        // "(a]" balances. Split at ",", "[a,b],c" gives "[a,b]" and "c". Separators are passed
        // over while an unmatched bracket keeps depth off zero, so "a],b" stays one piece.
        long long depth = 0;
        bool matched = false;
        for (std::size_t i = start; i < n; ++i) {
            if (isOpening(s[i])) {
                ++depth;
            } else if (isClosing(s[i])) {
                --depth;
            }
            // `d <= n - i` keeps memcmp inside the text. `d > 0` stops an empty separator from
            // matching, which would leave `start` in place and the outer loop without an end.
            if (depth == 0 && d > 0 && d <= n - i && std::memcmp(s + i, separator, d) == 0) {
                appendPiece(pieces, s + start, i - start);
                start = i + d;
                matched = true;
                break;
            }
        }
        if (!matched) {
            appendPiece(pieces, s + start, n - start);
            break;
        }
    }
    return pieces;
}

TString* TStringUtils::stringWrap(const TString* text, const char* prefix, const char* suffix) {
    if (!text) {
        return nullptr;
    }
    TString* wrapped = TString::create("");
    // Each side is decided separately, from the original text: "a]" with "[" and "]" becomes
    // "[a]".
    if (prefix && !text->hasPrefix(prefix)) {
        wrapped->appendString(prefix);
    }
    wrapped->append(text->getStdString());
    if (suffix && !text->hasSuffix(suffix)) {
        wrapped->appendString(suffix);
    }
    return wrapped;
}

bool TStringUtils::isDelimFoundAt(const char* text, int textLength, const char* separator,
                                  int separatorLength, int index) {
    // The sum is made in 64 bits so that a large index cannot overflow it. With a text of 5 bytes
    // and a separator of 2, index 3 is the last that passes.
    if (!text || !separator || separatorLength <= 0 || index < 0 ||
        static_cast<long long>(index) + separatorLength > textLength) {
        return false;
    }
    return std::memcmp(text + index, separator, static_cast<std::size_t>(separatorLength)) == 0;
}

int TStringUtils::detectBlockStartChar(const char* text, int& position) {
    if (!text) {
        return -1;
    }
    for (int i = 0; text[i] && i < INT_MAX; ++i) {
        if (isOpening(text[i])) {
            position = i;
            // Going through unsigned char keeps a found byte from being negative, so -1 can only
            // mean none; `position` is then left untouched.
            return static_cast<unsigned char>(text[i]);
        }
    }
    return -1;
}

int TStringUtils::findStartOfBlock(const char* text, char open, char /*close*/, int from) {
    if (!text) {
        return -1;
    }
    std::size_t n = std::strlen(text);
    std::size_t start = from < 0 ? 0 : static_cast<std::size_t>(from);
    for (std::size_t i = start; i < n && i < INT_MAX; ++i) {
        if (text[i] == open) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TStringUtils::findEndOfBlock(const char* text, char open, char close, int position) {
    if (!text || position < 0) {
        return -1;
    }
    std::size_t n = std::strlen(text);
    // Depth starts at 1 for the opening at `position`, which is assumed and not checked. For
    // "(a(b)c)" and position 0 it becomes 2 at index 2, 1 at index 4 and 0 at index 6, the answer.
    // Other kinds of bracket are ignored.
    long long depth = 1;
    for (std::size_t i = static_cast<std::size_t>(position) + 1; i < n && i < INT_MAX; ++i) {
        if (text[i] == open) {
            ++depth;
        } else if (text[i] == close) {
            if (--depth == 0) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

TString* TStringUtils::stringTrim(TString* text, const char* characters) {
    if (!text || text->length() == 0 || !characters || !*characters) {
        return text;
    }
    const std::string& content = text->getStdString();
    std::size_t first = content.find_first_not_of(characters);
    if (first == std::string::npos) {
        return TString::create("");
    }
    // A byte to keep is known to exist by now, so this search succeeds. "  ab " trimmed of spaces
    // has first 2 and last 3, which keeps two bytes.
    std::size_t last = content.find_last_not_of(characters);
    if (first == 0 && last == content.size() - 1) {
        return text;
    }
    return TString::create(content.substr(first, last - first + 1));
}

float TStringUtils::stringVersionToFloat(const TString* text) {
    if (!text) {
        return 0.0f;
    }
    // "1.2.3" adds 1, 2 × 0.1 and 3 × 0.01. Empty pieces are left out by the split and use up no
    // weight, so "1..2" reads like "1.2".
    float version = 0.0f;
    float weight = 1.0f;
    for (engine::Ref* piece : *text->componentsSeparatedByString(".")) {
        version += static_cast<float>(static_cast<TString*>(piece)->intValue()) * weight;
        weight /= 10.0f;
    }
    return version;
}

engine::Size TStringUtils::stringResolutionToSize(TString* text, const char* separators) {
    float width = 0.0f;
    float height = 0.0f;
    if (!readPair(text, separators, width, height)) {
        return engine::Size(0.0f, 0.0f);
    }
    return engine::Size(width, height);
}

engine::Vec2 TStringUtils::stringPositionToPoint(TString* text, const char* separators) {
    float x = 0.0f;
    float y = 0.0f;
    if (!readPair(text, separators, x, y)) {
        return engine::Vec2(0.0f, 0.0f);
    }
    return engine::Vec2(x, y);
}

std::string TStringUtils::generateRandomString(const std::string& alphabet, int length) {
    std::string text;
    if (alphabet.empty() || length <= 0) {
        return text;
    }
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // The remainder keeps the index inside the alphabet; an empty one has returned above, as
        // it would mean dividing by zero. Picks are single bytes, so a multi-byte UTF-8 character
        // in the alphabet would be taken apart.
        text.push_back(alphabet[TRandom::next() % alphabet.size()]);
    }
    return text;
}

TString* TStringUtils::generateRandomString(const TString* alphabet, int length) {
    return TString::create(generateRandomString(alphabet ? alphabet->getStdString() : std::string(), length));
}

std::string TStringUtils::generateRandomAlphaString(int length) {
    return generateRandomString("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", length);
}

std::string TStringUtils::generateRandomNumericString(int length) {
    return generateRandomString("0123456789", length);
}

std::string TStringUtils::generateRandomAlphaNumericString(int length) {
    return generateRandomString("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", length);
}

bool TStringUtils::UTF8ToUTF16(const std::string& utf8, std::u16string& utf16) {
    return engine::utf8ToUtf16(utf8, utf16);
}

bool TStringUtils::UTF16ToUTF8(const std::u16string& utf16, std::string& utf8) {
    return engine::utf16ToUtf8(utf16, utf8);
}

void TStringUtils::trimUTF16Vector(std::vector<char16_t>& characters) {
    engine::trimTrailingUnicodeSpaces(characters);
}

long TStringUtils::getUtf8StringLength(const std::string& text) {
    return static_cast<long>(engine::utf8CharacterCount(text));
}

long TStringUtils::getUtf8StringLength(const char* text) {
    return text ? static_cast<long>(engine::utf8CharacterCount(text)) : 0;
}

long TStringUtils::getUtf8StringLength(const char* text, int length) {
    if (!text || length <= 0) {
        return 0;
    }
    // The view carries the length, so the text needs no terminating NUL, but `length` bytes must
    // be readable.
    return static_cast<long>(
        engine::utf8CharacterCount(std::string_view(text, static_cast<std::size_t>(length))));
}

bool TStringUtils::isUnicodeSpace(char16_t unit) {
    return engine::isUnicodeSpace(unit);
}

bool TStringUtils::isCJKUnicode(char16_t unit) {
    return engine::isCjkUnicode(unit);
}

} // namespace vexlo
