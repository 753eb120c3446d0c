/*
 * Ties one dlopen handle to one object.
 */
#include "Engine/Platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const char* fileName, std::string* error) {
    // RTLD_NOW makes an unresolvable function fail here rather than at its first call.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            // dlerror() clears its message when read, so it is called once and kept.
            const char* reason = dlerror();
            *error = reason ? reason : std::string("cannot load ") + fileName;
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

// Pointers obtained from symbol() must not be used after this.
SharedLibrary::~SharedLibrary() {
    dlclose(_handle);
}

void* SharedLibrary::symbol(const char* name) const {
    return dlsym(_handle, name);
}

} // namespace engine
