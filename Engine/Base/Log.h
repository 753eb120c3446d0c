#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The debug log. Every line goes to the sink; the default sink writes to standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view line);

using LogSink = std::function<void(std::string_view line)>;
// Replaces the sink (an empty function restores the default) and returns the previous one.
LogSink setLogSink(LogSink sink);

// The non-fatal assertion: two log lines, then the caller continues with a safe value.
void reportAssertFailure(const char* message, const char* sourceFile, const char* function, int line);

// The source path relative to the project root, without its extension: "Quillkit/Base/TArray".
std::string sourceNameOf(const char* file);

} // namespace engine

#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::engine::reportAssertFailure((message), ::engine::sourceNameOf(__FILE__).c_str(), __func__,     \
                                          __LINE__);                                                         \
        }                                                                                                    \
    } while (0)
