#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One blocking HTTP or HTTPS transfer on the calling thread. Other schemes are refused, also as
// redirect targets.
class HttpTransfer {
public:
    struct Options {
        std::string url;
        bool post = false;
        std::vector<char> body;           // sent with a POST, and with a GET when not empty
        std::vector<std::string> headers; // lines such as "Accept: text/plain"
        long connectTimeoutMs = 30000;
        // The longest wait for the next bytes once connected (0: no limit).
        long idleTimeoutMs = 0;
        // The longest time for the whole transfer (0: no limit).
        long totalTimeoutMs = 0;
        // A longer answer fails instead of filling the memory.
        std::size_t maxBodyBytes = 64u * 1024u * 1024u;
        // Set from another thread to abandon the transfer; may be null.
        const std::atomic<bool>* cancel = nullptr;
    };

    struct Result {
        bool completed = false; // an HTTP answer came in full
        long statusCode = 0;
        std::vector<char> body;
        std::string error; // why the transfer failed
        bool isSuccess() const { return completed && statusCode >= 200 && statusCode < 300; }
    };

    static Result perform(const Options& options);
};

} // namespace engine
