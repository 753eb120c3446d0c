#pragma once

#include <string>
#include <string_view>

#include "Engine/Platform/Bridge/JavaValue.h"

namespace host {

// A text as one safe log line: control characters, quotes and backslashes are escaped, the rest is
// kept, and very long texts are cut with "...".
std::string logText(std::string_view text);
// The same for a Java string argument; "(null)" for the null string.
std::string logText(const engine::JavaValue& value);
// A Java string argument's text; empty for the null string.
std::string textOf(const engine::JavaValue& value);

} // namespace host
