/*
 * Starts a program with posix_spawnp, optionally collects its standard error through a pipe, then
 * waits for it and turns the outcome into a result and a message. When capturing, the order
 * matters: close the parent's write end, read to the end, and only then wait. Small owner classes
 * release the pipe and the file actions on every return.
 */
#include "tools/assetgen/Process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The child gets this process's environment; POSIX leaves the declaration to the program.
extern char** environ;

namespace assetgen {

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : _descriptor(descriptor) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return _descriptor; }
    // Closes the descriptor held so far and takes ownership of the new one; -1 means none.
    void reset(int descriptor = -1) {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
        _descriptor = descriptor;
    }

private:
    int _descriptor;
};

// Owns posix_spawn's list of file actions.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    posix_spawn_file_actions_t* get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions;
};

// Joins without quoting, so the text suits messages only: "a" and "b c" give "a b c".
std::string commandLine(const std::vector<std::string>& arguments) {
    std::string command;
    for (const std::string& argument : arguments) {
        command += (command.empty() ? "" : " ") + argument;
    }
    return command;
}

} // namespace

bool Process::run(const std::vector<std::string>& arguments, std::string& error,
                  std::string* capturedErrorOutput) {
    if (arguments.empty()) {
        error = "no program to run";
        return false;
    }
    // These pointers borrow from arguments, which must stay unchanged until the spawn; a null
    // pointer ends the list.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    FileActions actions;
    Descriptor readEnd;
    Descriptor writeEnd;
    if (capturedErrorOutput != nullptr) {
        int ends[2];
        // Close-on-exec keeps both pipe ends out of the new program, while the copy that dup2
        // makes as its standard error stays open.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return false;
        }
        readEnd.reset(ends[0]);
        writeEnd.reset(ends[1]);
        posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDERR_FILENO);
    }

    pid_t child = 0;
    int status = posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
    // While the parent held a write end, the read loop below would never see the end of the
    // output.
    writeEnd.reset();
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (status != 0) {
        error = "cannot start " + arguments[0] + ": " + std::strerror(status);
        return false;
    }
    // Reading comes before waiting because a child blocked on a full pipe would never exit.
    if (capturedErrorOutput != nullptr) {
        capturedErrorOutput->clear();
        char buffer[4096];
        for (;;) {
            ssize_t count = ::read(readEnd.get(), buffer, sizeof buffer);
            if (count > 0) {
                capturedErrorOutput->append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                // End of output or a real read error; the child must still be reaped.
                break;
            }
        }
    }
    int exitStatus = 0;
    while (waitpid(child, &exitStatus, 0) < 0) {
        if (errno != EINTR) {
            error = "lost " + arguments[0] + ": " + std::strerror(errno);
            return false;
        }
    }
    // The exit status has meaning only after a normal exit, so a signal gets its own wording.
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0) {
        error = commandLine(arguments) +
                (WIFEXITED(exitStatus) ? " exited with status " + std::to_string(WEXITSTATUS(exitStatus))
                                       : std::string(" was stopped by a signal"));
        return false;
    }
    return true;
}

} // namespace assetgen
