#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text as a URL query value or mailto field: letters, digits and "-._~" stay, every other byte
// becomes %XX with upper-case hexadecimal digits, so that no text can add a parameter, a header or a
// line of its own.
std::string percentEncode(std::string_view text);

} // namespace engine
