// The store file is outside input: any bytes must either be refused with a reason or read into entries
// that write out and read back unchanged.
#include "Engine/Platform/KeyValueStore.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    std::optional<engine::KeyValueStore::Entries> entries =
        engine::KeyValueStore::parseDocument(text, &reason);
    if (!entries) {
        if (reason.empty()) {
            std::abort();
        }
        return 0;
    }
    std::string written = engine::KeyValueStore::writeDocument(*entries);
    std::optional<engine::KeyValueStore::Entries> again =
        engine::KeyValueStore::parseDocument(written, &reason);
    if (!again || *again != *entries) {
        std::abort();
    }
    return 0;
}
