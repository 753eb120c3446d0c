/*
 * Asks setlocale for the German numeric locale and, if refused, has a child process build it with
 * localedef and asks again. The constructor keeps the previous locale's name, which the destructor
 * restores only if the switch took effect.
 */
#include "Support/CommaDecimalLocale.h"

#include "Support/TemporaryFolder.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr const char* kLocaleName = "de_DE.UTF-8";

bool decimalMarkIsComma() {
    const std::lconv* conventions = std::localeconv();
    return conventions && std::strcmp(conventions->decimal_point, ",") == 0;
}

// Compiles the locale from the system's sources into a folder of its own, which LOCPATH then names.
// The folder lives until the process ends.
bool compileLocale() {
    static std::unique_ptr<TemporaryFolder> folder;
    // Set only after a successful compile, so after a failure the next object tries again.
    if (folder) {
        return true;
    }
    auto made = std::make_unique<TemporaryFolder>();
    std::string target = made->file(kLocaleName);
    pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(),
               static_cast<char*>(nullptr));
        // Reached only if localedef could not be started. _exit skips the exit handlers and stdio
        // buffers copied from the parent, and the non-zero code makes the parent return false.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    setenv("LOCPATH", made->path().c_str(), 1);
    folder = std::move(made);
    return true;
}

} // namespace

CommaDecimalLocale::CommaDecimalLocale() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the returned string.
    _previous = current ? current : "C";
    if (!std::setlocale(LC_NUMERIC, kLocaleName) &&
        !(compileLocale() && std::setlocale(LC_NUMERIC, kLocaleName))) {
        return;
    }
    _active = decimalMarkIsComma();
    if (!_active) {
        std::setlocale(LC_NUMERIC, _previous.c_str());
    }
}

CommaDecimalLocale::~CommaDecimalLocale() {
    if (_active) {
        std::setlocale(LC_NUMERIC, _previous.c_str());
    }
}

} // namespace testing_support
