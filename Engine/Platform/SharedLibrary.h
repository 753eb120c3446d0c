#pragma once

#include <memory>
#include <string>

namespace engine {

// A system library loaded when first needed rather than with the program: what the first frame does not
// use costs it neither the pages the loader maps and relocates nor the library's start-up code.
class SharedLibrary {
public:
    // Null, with the loader's reason in error, when the library cannot be loaded.
    static std::unique_ptr<SharedLibrary> open(const char* fileName, std::string* error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Null when the library has no such symbol.
    void* symbol(const char* name) const;

    // Fills function with the named symbol; false when it is missing.
    template <typename Function>
    bool find(const char* name, Function*& function) const {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : _handle(handle) {}
    void* _handle;
};

// A library's functions, loaded by the first caller on any thread and kept until the process ends: the
// library's own state (an open audio device, a global init) may outlive any one user. Functions has a
// load() that fills them and, when it fails, leaves them empty with the reason in its error.
template <typename Functions>
const Functions& loadedOnce() {
    static const Functions* const loaded = [] {
        auto* functions = new Functions();
        functions->load();
        return functions;
    }();
    return *loaded;
}

} // namespace engine
