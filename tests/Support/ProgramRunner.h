#pragma once

// Runs a program as a child process with its output in a log file, killed when it overruns its time.

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int status = -1;       // the exit status; -1 when it did not exit by itself
    bool timedOut = false; // killed after the time limit
    std::string log;       // standard output and error together
};

inline ProgramResult runProgramWithLimit(const std::string& program, std::vector<std::string> arguments,
                                         const std::string& logPath, double limitSeconds) {
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ProgramResult result;
    const pid_t child = fork();
    if (child == 0) {
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    if (child < 0) {
        return result;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(limitSeconds * 1000));
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream input(logPath);
    std::stringstream text;
    text << input.rdbuf();
    result.log = text.str();
    return result;
}

} // namespace testing_support
