#include "Engine/Platform/OpenSSLFunctions.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/SharedLibrary.h"

namespace engine {

const OpenSSLFunctions* openssl() {
    static const OpenSSLFunctions* const loaded = []() -> const OpenSSLFunctions* {
        std::string error;
        // Kept open for the process: the functions stay valid until it ends.
        SharedLibrary* library = SharedLibrary::open("libcrypto.so.3", &error).release();
        if (!library) {
            log("OpenSSL: libcrypto cannot be loaded: %s", error.c_str());
            return nullptr;
        }
        auto* functions = new OpenSSLFunctions();
#define ENGINE_OPENSSL_FIND(name)                                                                            \
    if (!library->find(#name, functions->name)) {                                                            \
        log("OpenSSL: libcrypto lacks %s", #name);                                                           \
        delete functions;                                                                                    \
        delete library;                                                                                      \
        return nullptr;                                                                                      \
    }
        ENGINE_OPENSSL_FUNCTIONS(ENGINE_OPENSSL_FIND)
#undef ENGINE_OPENSSL_FIND
        return functions;
    }();
    return loaded;
}

} // namespace engine
