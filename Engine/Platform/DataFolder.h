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

    // The folder for what can be made again but is cheaper to keep (compiled GL programs), with a
    // trailing slash: QUILLKIT_CACHE_DIR, $XDG_CACHE_HOME/<name>/, ~/.cache/<name>/. It is not created
    // here: a reader of a missing folder finds nothing, and createFolderOf makes it for a writer.
    static std::string getCachePath();
    // Creates the folders of a path that ends in a slash; false (logged) when it is not a folder then.
    static bool createFolderOf(const std::string& path);
};

} // namespace engine
