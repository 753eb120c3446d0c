#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Base/Log.h"

namespace testing_support {

// Collects the debug log while in scope, so tests check expected error output instead of printing it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(std::string_view text) const;
    // Number of lines that contain the text.
    int count(std::string_view text) const;
    void clear() { _lines.clear(); }
    std::string joined() const;

private:
    std::vector<std::string> _lines;
    engine::LogSink _previous;
};

} // namespace testing_support
