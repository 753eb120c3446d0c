#pragma once

#include <string>

namespace engine {

// The folder that holds what the game keeps between runs (the key-value store). Chosen in this order:
// the override (the Host's --data-dir), the environment variable QUILLKIT_DATA_DIR, $XDG_DATA_HOME/<name>/,
// ~/.local/share/<name>/, where <name> is the build setting QUILLKIT_DATA_FOLDER_NAME.
class DataFolder {
public:
    // The folder with a trailing slash; it and its parents are created when missing (a failure is logged,
    // the path is still returned and the writer that needs it reports its own failure).
    static std::string getPath();
    // An empty path removes the override.
    static void setOverride(const std::string& path);
    static std::string getOverride();
};

} // namespace engine
