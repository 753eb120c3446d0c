#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Runs an outside program (found on PATH) with the given arguments, never through a shell.
class Process {
public:
    // arguments[0] is the program. Returns true when it ran and exited with status 0; otherwise error
    // says why. When capturedErrorOutput is given, the program's standard error is collected there
    // instead of being passed through.
    static bool run(const std::vector<std::string>& arguments, std::string& error,
                    std::string* capturedErrorOutput = nullptr);
};

} // namespace assetgen
