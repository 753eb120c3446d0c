#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Base/Value.h"

namespace engine {

// File access for the engine and the layers above it: resource lookup through search paths,
// whole-file reads and XML property lists. Every read of a missing or damaged file answers an empty
// result and writes one log line; nothing throws. Safe to call from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The resources folder: the environment variable QUILLKIT_RESOURCES_DIR, else the build setting.
    const std::string& getDefaultResourceRootPath() const { return _resourceRoot; }

    // Relative names are looked up in these folders, in order. The default is the resources folder.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;

    // The path of an existing regular file: an absolute name as it is, a relative one in the first
    // search path that has it. Empty when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Property lists: a <plist> holding a <dict> (read as a map) or an <array> (read as a vector) of
    // <dict>, <array>, <string>, <integer>, <real>, <true/>, <false/>, <date> and <data> values.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // The same readers over bytes in memory; `origin` names the source in log lines.
    ValueMap getValueMapFromData(const char* data, std::size_t size,
                                 const std::string& origin = "data") const;
    ValueVector getValueVectorFromData(const char* data, std::size_t size,
                                       const std::string& origin = "data") const;

    // Writes the property list to the path as given (not looked up) through DurableFile, so a failed
    // write or a crash never leaves a half-written file. Null values are left out. Answers false, with
    // a log line, when the file cannot be written or its folder cannot be synced.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;
    // The XML text the writers produce.
    std::string valueMapToPropertyListText(const ValueMap& map) const;

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

private:
    FileUtils();

    bool readWholeFile(const std::string& filename, std::string& contents) const;
    bool writeTextAtomically(const std::string& text, const std::string& path) const;

    std::string _resourceRoot;
    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
};

} // namespace engine
