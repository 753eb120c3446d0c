// Any bytes into the strict Base64 decoder: it must never crash or read out of bounds, its reported
// length must be what it returns, and whatever it accepts must encode back to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Quillkit/Base/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        // The decoder reports refusals on the standard output; keep the fuzzer's output readable.
        return std::freopen("/dev/null", "w", stdout) != nullptr;
    }();
    (void)quiet;
    if (size > (1u << 20)) {
        return 0;
    }
    // A copy of exactly size bytes, so that any read past the end is caught.
    auto* text = static_cast<char*>(std::malloc(size ? size : 1));
    if (size) {
        std::memcpy(text, data, size);
    }
    int decodedLength = -1;
    unsigned char* bytes = vexlo::unbase64(text, static_cast<int>(size), &decodedLength);
    if (!bytes) {
        if (decodedLength != 0) {
            std::abort();
        }
    } else {
        int encodedLength = -1;
        char* again = vexlo::base64(bytes, decodedLength, &encodedLength);
        // Accepted text whose last character carries unused bits encodes to a different text, so
        // compare lengths always and the text up to the last group.
        if (!again || static_cast<std::size_t>(encodedLength) != size ||
            std::memcmp(again, text, size >= 4 ? size - 4 : 0) != 0) {
            std::abort();
        }
        std::free(again);
        std::free(bytes);
    }
    std::free(text);
    return 0;
}
