#include "Host/JavaClasses/LinkOpener.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Base/Log.h"

namespace host {

namespace {

constexpr std::size_t kMaximumLinkLength = 2048;
constexpr std::array<std::string_view, 1> kWebHosts = {"play.google.com"};
constexpr std::array<std::string_view, 2> kStorePages = {"details", "search"};

struct State {
    std::mutex mutex;
    LinkOpener::Launcher launcher;
    std::string program = "xdg-open";
};

State& state() {
    static State* shared = new State();
    return *shared;
}

// The link's authority after the scheme: up to the first '/', '?' or '#'.
std::string_view authorityOf(std::string_view rest) {
    return rest.substr(0, rest.find_first_of("/?#"));
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& known) {
    for (std::string_view entry : known) {
        if (text == entry) {
            return true;
        }
    }
    return false;
}

bool isAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Fields of a mailto: link: only a subject and a body (no further recipients or headers), each value
// made of unreserved characters and %XX escapes.
bool isMailQuery(std::string_view query) {
    while (true) {
        const std::size_t end = query.find('&');
        std::string_view field = query.substr(0, end);
        std::string_view value;
        if (field.starts_with("subject=")) {
            value = field.substr(8);
        } else if (field.starts_with("body=")) {
            value = field.substr(5);
        } else {
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            if (c == '%') {
                if (i + 2 >= value.size() || !isHexDigit(value[i + 1]) || !isHexDigit(value[i + 2])) {
                    return false;
                }
                i += 2;
            } else if (!isAlphanumeric(c) && c != '-' && c != '.' && c != '_' && c != '~') {
                return false;
            }
        }
        if (end == std::string_view::npos) {
            return true;
        }
        query = query.substr(end + 1);
    }
}

} // namespace

bool LinkOpener::isPlainMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool domain = i > at;
        if (i != at && !isAlphanumeric(c) && c != '.' && c != '-' && (domain || (c != '+' && c != '_'))) {
            return false;
        }
    }
    return true;
}

bool LinkOpener::check(std::string_view link) {
    if (link.empty() || link.size() > kMaximumLinkLength) {
        return false;
    }
    for (char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) {
            return false;
        }
    }
    constexpr std::string_view https = "https://";
    constexpr std::string_view market = "market://";
    if (link.starts_with(https)) {
        return isOneOf(authorityOf(link.substr(https.size())), kWebHosts);
    }
    if (link.starts_with(market)) {
        return isOneOf(authorityOf(link.substr(market.size())), kStorePages);
    }
    constexpr std::string_view mailto = "mailto:";
    if (link.starts_with(mailto)) {
        const std::string_view rest = link.substr(mailto.size());
        const std::size_t question = rest.find('?');
        return isPlainMailAddress(rest.substr(0, question)) &&
               (question == std::string_view::npos || isMailQuery(rest.substr(question + 1)));
    }
    return false;
}

bool LinkOpener::open(const std::string& link, const char* caller) {
    if (!check(link)) {
        engine::log("%s: refused to open a link that is not a known store or web address", caller);
        return false;
    }
    Launcher launcher;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        launcher = state().launcher;
    }
    const bool opened = launcher ? launcher(link) : launchProgram(link);
    engine::log("%s: %s %s", caller, opened ? "opened" : "could not open", link.c_str());
    return opened;
}

LinkOpener::Launcher LinkOpener::setLauncher(Launcher launcher) {
    std::lock_guard<std::mutex> lock(state().mutex);
    Launcher previous = std::move(state().launcher);
    state().launcher = std::move(launcher);
    return previous;
}

void LinkOpener::setProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().program = program;
}

bool LinkOpener::launchProgram(const std::string& link) {
    std::string program;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        program = state().program;
    }
    // Everything the children use is made before forking: after fork only async-signal-safe calls.
    std::string linkCopy = link;
    char* arguments[] = {program.data(), linkCopy.data(), nullptr};
    // The grandchild reports a failed exec through the pipe; a successful exec closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        engine::log("LinkOpener: cannot start %s (%s)", program.c_str(), std::strerror(errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild <= 0) {
            if (grandchild == 0) {
                ::execvp(arguments[0], arguments);
            }
            // Reached only when the exec or the second fork failed.
            const int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof(error));
            (void)ignored;
        }
        ::_exit(grandchild == 0 ? 127 : 0);
    }
    ::close(report[1]);
    if (child < 0) {
        engine::log("LinkOpener: cannot start %s (%s)", program.c_str(), std::strerror(errno));
        ::close(report[0]);
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t received;
    do {
        received = ::read(report[0], &execError, sizeof(execError));
    } while (received < 0 && errno == EINTR);
    ::close(report[0]);
    if (received > 0) {
        engine::log("LinkOpener: cannot run %s (%s)", program.c_str(), std::strerror(execError));
        return false;
    }
    return true;
}

} // namespace host
