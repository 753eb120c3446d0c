/*
 * Formats printf-style text in two ways: through a heap work buffer of fixed size, which cuts long
 * results, and through a measuring pass that sizes the string exactly. The variadic functions wrap
 * their va_list counterparts and drop the success flag, so a failure reaches their callers as an
 * empty string.
 */
#include "Quillkit/Base/StringUtils.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace vexlo {

namespace StringUtils {

bool formatV(std::string& text, const char* format, va_list arguments) {
    if (!format) {
        return false;
    }
    char* buffer = static_cast<char*>(std::malloc(kFormatBufferSize));
    if (!buffer) {
        return false;
    }
    int written = std::vsnprintf(buffer, kFormatBufferSize, format, arguments);
    if (written < 0) {
        buffer[0] = '\0';
    }
    text.assign(buffer);
    std::free(buffer);
    return true;
}

std::string format(const char* format, ...) {
    std::string text;
    va_list arguments;
    va_start(arguments, format);
    formatV(text, format, arguments);
    va_end(arguments);
    return text;
}

bool formatUncappedV(std::string& text, const char* format, va_list arguments) {
    if (!format) {
        return false;
    }
    // vsnprintf consumes the list it is given, so the measuring pass gets a copy and the original
    // stays usable for the writing pass.
    va_list measuring;
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        return false;
    }
    try {
        // The extra byte takes the NUL: "abc" measures 3, is written into 4 bytes and cut back to
        // 3.
        std::string result(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(result.data(), result.size(), format, arguments);
        result.resize(static_cast<std::size_t>(length));
        text = std::move(result);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::string formatUncapped(const char* format, ...) {
    std::string text;
    va_list arguments;
    va_start(arguments, format);
    formatUncappedV(text, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace StringUtils

} // namespace vexlo
