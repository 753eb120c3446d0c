#pragma once

#include <optional>
#include <string>

namespace host {

// The desktop's com/quillkit/util/NetworkUtil: blocking text downloads.
class NetworkUtil {
public:
    static constexpr const char* kClassPath = "com/quillkit/util/NetworkUtil";
    // Longer answers are refused: the system only downloads short texts.
    static constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;

    static void registerClass();

    // The body of an http or https URL as UTF-8 text (malformed sequences become U+FFFD), waiting at
    // most connectMs for the connection and readMs for each next piece of data (0: no limit). Nothing
    // for another scheme, a negative time-out, a non-2xx answer, a time-out or any other failure, with a
    // log line.
    static std::optional<std::string> getDataFromURL(const std::string& url, int connectMs, int readMs);
};

} // namespace host
