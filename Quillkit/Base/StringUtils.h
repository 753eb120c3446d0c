#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace vexlo {

// printf-style formatting into standard strings.
namespace StringUtils {

// Size of the work buffer of every display formatter; a longer result is cut so that it fits with
// its terminating NUL.
inline constexpr std::size_t kFormatBufferSize = 102400;

// The formatted text, cut to the work buffer; empty when the buffer cannot be allocated.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same over an argument list. Answers false (text unchanged) when the buffer cannot be allocated.
bool formatV(std::string& text, const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

// Without the cut, for text that is stored and read back (saved matches, settings): a long result is
// kept whole. Answers false (text unchanged) when formatting fails or memory runs out.
std::string formatUncapped(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool formatUncappedV(std::string& text, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

} // namespace StringUtils

} // namespace vexlo
