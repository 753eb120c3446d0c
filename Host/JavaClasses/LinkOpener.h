#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// Opens store and web links in the desktop's browser through xdg-open, started with execvp and never
// through a shell. Only links that pass check() are opened: https:// on a known host, market:// to the
// store's details and search pages, or mailto: a plain address with percent-encoded fields; printable
// ASCII without spaces, no user name or port. Thread-safe.
class LinkOpener {
public:
    // Starts the program with the link as its only argument; true when it was started.
    using Launcher = std::function<bool(const std::string& link)>;

    static bool check(std::string_view link);
    // Letters, digits and ".+_-" before one "@", letters, digits, "." and "-" after it, neither side empty.
    static bool isPlainMailAddress(std::string_view address);
    // Checks the link, then hands it to the launcher; a refused link gets a log line naming the caller.
    static bool open(const std::string& link, const char* caller);

    // Replaces the launcher (an empty function restores the one that runs the program) and answers the
    // previous one; tests record links in place of opening them.
    static Launcher setLauncher(Launcher launcher);
    // The program the default launcher runs, "xdg-open" unless changed; looked up on PATH.
    static void setProgram(const std::string& program);
    // The default launcher: the program in a detached grandchild, so no child is left to reap. True when
    // the program was executed.
    static bool launchProgram(const std::string& link);
};

} // namespace host
