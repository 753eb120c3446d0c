/*
 * Reads and writes the numbers of the save texts and trims the texts before they are split. The
 * trimming functions return views into the caller's text, which must outlive them.
 */
#include "Classes/GameModel/SaveTextUtils.h"

#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"

#include <charconv>
#include <cstring>

namespace vexlo {

namespace {

// The blanks of the "C" locale, whatever the process locale.
bool isBlank(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace

bool SaveTextUtils::readIntValueForKey(const char* key, const TArray* items, int32_t defaultValue,
                                       int32_t& value) {
    // The null default tells a missing key, which takes defaultValue, from a present one, whose
    // text must pass readInt.
    const TString* text = TDataUtils::getStrValueForKey(key, items, nullptr);
    if (!text) {
        value = defaultValue;
        return true;
    }
    return readInt(untilNul(text->getStdString()), value);
}

bool SaveTextUtils::readInt(std::string_view text, int32_t& value) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    // For " -12x" start is 1 and digits is 2, so parsing begins at the minus and gives -12; for
    // "+7" it begins after the plus.
    std::size_t digits = start;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        ++digits;
    }
    if (digits == text.size() || text[digits] < '0' || text[digits] > '9') {
        value = 0;
        return true;
    }
    // from_chars takes a minus but no plus; it reads the digits up to the first other byte.
    const char* first = text.data() + (text[start] == '-' ? start : digits);
    int32_t number = 0;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
    (void)end;
    // A digit is known to be there, so only a number out of range fails, such as 2147483648.
    if (error != std::errc()) {
        return false;
    }
    value = number;
    return true;
}

void SaveTextUtils::appendInt(std::string& text, int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
    char buffer[12];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    text.append(buffer, end);
}

// Each end is tested by itself: "[a" and "a]" both give "a".
std::string_view SaveTextUtils::unwrap(std::string_view text, char prefix, char suffix) {
    if (text.empty()) {
        return text;
    }
    std::size_t start = text.front() == prefix ? 1 : 0;
    std::size_t end = text.back() == suffix ? text.size() - 1 : text.size();
    // A one-byte text that is both prefix and suffix leaves nothing.
    return end > start ? text.substr(start, end - start) : std::string_view();
}

std::string_view SaveTextUtils::untilNul(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    const void* nul = std::memchr(text.data(), '\0', text.size());
    return nul ? text.substr(0, static_cast<const char*>(nul) - text.data()) : text;
}

} // namespace vexlo
