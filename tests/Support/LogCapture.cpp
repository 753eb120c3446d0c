/*
 * Swaps the engine's log sink for one that stores each line and restores the earlier sink on
 * destruction, so nested captures must end in reverse order.
 */
#include "Support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    _previous = engine::setLogSink([this](std::string_view line) { _lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogSink(std::move(_previous));
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    int found = 0;
    for (const std::string& line : _lines) {
        // A line counts once, however often it holds the text.
        if (line.find(text) != std::string::npos) {
            ++found;
        }
    }
    return found;
}

std::string LogCapture::joined() const {
    std::string all;
    for (const std::string& line : _lines) {
        all += line;
        all += '\n';
    }
    return all;
}

} // namespace testing_support
