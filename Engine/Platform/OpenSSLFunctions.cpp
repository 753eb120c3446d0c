/*
 * Opens libcrypto on the first call of openssl() and fills the whole function table, all or
 * nothing. The outcome is kept in a function-local static, so a failed load is not tried again and
 * later calls return null without logging.
 */
#include "Engine/Platform/OpenSSLFunctions.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/SharedLibrary.h"

namespace engine {

namespace {

// The library stays open with its functions until the process ends.
struct LoadedOpenSSL {
    std::unique_ptr<SharedLibrary> library;
    OpenSSLFunctions functions;
};

} // namespace

const OpenSSLFunctions* openssl() {
    static const LoadedOpenSSL* const loaded = []() -> const LoadedOpenSSL* {
        std::string error;
        std::unique_ptr<SharedLibrary> library = SharedLibrary::open("libcrypto.so.3", &error);
        if (!library) {
            log("OpenSSL: libcrypto cannot be loaded: %s", error.c_str());
            return nullptr;
        }
        auto* openssl = new LoadedOpenSSL{std::move(library), {}};
// Expanded once per listed name, which serves both as the symbol to look up and as the field to
// fill. The first missing symbol deletes the struct, closing the library with it, so no caller
// gets a partly filled table.
#define ENGINE_OPENSSL_FIND(name)                                                                            \
    if (!openssl->library->find(#name, openssl->functions.name)) {                                           \
        log("OpenSSL: libcrypto lacks %s", #name);                                                           \
        delete openssl;                                                                                      \
        return nullptr;                                                                                      \
    }
        ENGINE_OPENSSL_FUNCTIONS(ENGINE_OPENSSL_FIND)
#undef ENGINE_OPENSSL_FIND
        return openssl;
    }();
    return loaded ? &loaded->functions : nullptr;
}

} // namespace engine
