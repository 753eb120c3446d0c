/*
 * Formats debug lines and passes them to one process-wide sink, or to standard error while none is
 * set. log() formats the text and calls logLine(), which holds the sink mutex while it delivers;
 * setLogSink() takes the same mutex, so a swap waits for a line in progress. A sink must therefore
 * not log or replace the sink itself, since the mutex is not recursive.
 */
#include "Engine/Base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

} // namespace

void logLine(std::string_view line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void log(const char* format, ...) {
    if (!format) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    // The measuring pass uses up the argument list it is given, so it gets a copy and the original
    // stays for the real formatting.
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(arguments);
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    logLine(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void reportAssertFailure(const char* message, const char* sourceFile, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", sourceFile ? sourceFile : "", function ? function : "", line);
}

// The rightmost root folder wins: "/work/Engine/Classes/A.cpp" gives "Classes/A". A path without a
// root folder keeps its directories.
std::string sourceNameOf(const char* file) {
    std::string path = file ? file : "";
    static const char* const roots[] = {"/Classes/", "/Quillkit/", "/Engine/",
                                        "/Host/",    "/tests/",    "/tools/"};
    std::size_t best = std::string::npos;
    for (const char* root : roots) {
        std::size_t at = path.rfind(root);
        if (at != std::string::npos && (best == std::string::npos || at > best)) {
            best = at;
        }
    }
    if (best != std::string::npos) {
        path = path.substr(best + 1);
    }
    std::size_t slash = path.rfind('/');
    // A dot starts an extension only after the last slash, so "lib.v2/main" stays whole.
    std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        path.resize(dot);
    }
    return path;
}

} // namespace engine
