#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// Replaces the whole content of a file so that a crash or power loss at any moment leaves either the old
// or the new content: the bytes go to "<path>.tmp", which is synced to disk and renamed over the path, and
// then the folder is synced so that the rename itself survives. A failed step removes the temporary file
// and leaves the old file as it was.
class DurableFile {
public:
    struct Outcome {
        // 0 when the content is in place and durable, else the errno value of the step that failed.
        int error = 0;
        // The step that failed: "open", "write", "sync", "close" or "rename" (the old file is untouched),
        // or "sync folder" (the new content is in place but its rename may not survive a power loss).
        // Null on success.
        const char* step = nullptr;
        // True once the new content is in place, also when only the folder sync failed.
        bool replaced = false;

        bool succeeded() const { return error == 0; }
    };

    // Reads the whole file at `path` (as given, not looked up) into `content`: 0, or the errno value of the
    // step that failed (ENOENT for a missing file), with `content` then left empty.
    static int readAll(const std::string& path, std::string& content);

    // Writes the bytes over the file at `path` (as given, not looked up); a new file gets `mode`.
    static Outcome replace(const std::string& path, std::string_view bytes, mode_t mode);

    static std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }
    // The folder part of a path: "." for a bare name, "/" for a file in the root.
    static std::string folderOf(const std::string& path);
    // Makes renames in the folder durable; 0 or an errno value. A file system that cannot sync a folder
    // (EINVAL) counts as success, as nothing more can be done there.
    static int syncFolder(const std::string& folder);
};

} // namespace engine
