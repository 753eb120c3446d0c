/*
 * Works out the folders for lasting data and for the cache by trying a fixed order of sources and
 * taking the first usable one. getPath chooses again on each call, so a changed override or
 * environment counts from the next call, and it creates the folders at once. getCachePath does not
 * look at the override and only computes a path. The override is the only state kept here, copied
 * in and out under its own mutex.
 */
#include "Engine/Platform/DataFolder.h"

#include "BuildSettings.h"
#include "Engine/Base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& overridePath() {
    static std::string path;
    return path;
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An empty path would become "/", the root, so callers test for empty before they come here.
std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

// A HOME that is set but empty counts as unset; the result is empty when the user database names
// no folder either.
std::string homeFolder() {
    std::string home = environmentValue("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with a null `found`, so both are tested. The folder name
    // points into `buffer` and is copied into the returned string before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

std::string choosePath() {
    std::string path = DataFolder::getOverride();
    if (!path.empty()) {
        return withTrailingSlash(path);
    }
    path = environmentValue("QUILLKIT_DATA_DIR");
    if (!path.empty()) {
        return withTrailingSlash(path);
    }
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    path = environmentValue("XDG_DATA_HOME");
    if (!path.empty() && path.front() == '/') {
        return withTrailingSlash(path) + QUILLKIT_DATA_FOLDER_NAME "/";
    }
    std::string home = homeFolder();
    if (home.empty()) {
        log("DataFolder: no home folder is known; keeping data in the working folder");
        return withTrailingSlash(std::string("./") + QUILLKIT_DATA_FOLDER_NAME);
    }
    return withTrailingSlash(home) + ".local/share/" QUILLKIT_DATA_FOLDER_NAME "/";
}

// Creates the folder and its missing parents; true when the folder exists afterwards.
bool createFolders(const std::string& path) {
    // Starts at 1 to pass over a leading slash: "/a/b/" creates "/a", then "/a/b". Text after the
    // last slash is not created, which is why the path must end in one.
    for (std::size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        std::string part = path.substr(0, end);
        // EEXIST also covers a plain file of that name; the stat below tells it from a folder.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            log("DataFolder: cannot create %s: %s", part.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        log("DataFolder: %s is not a folder", path.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string DataFolder::getCachePath() {
    std::string path = environmentValue("QUILLKIT_CACHE_DIR");
    if (!path.empty()) {
        return withTrailingSlash(path);
    }
    path = environmentValue("XDG_CACHE_HOME");
    if (!path.empty() && path.front() == '/') {
        return withTrailingSlash(path) + QUILLKIT_DATA_FOLDER_NAME "/";
    }
    std::string home = homeFolder();
    if (home.empty()) {
        // Unlike the data path there is no fallback to the working folder, so callers must expect
        // an empty path.
        return {};
    }
    return withTrailingSlash(home) + ".cache/" QUILLKIT_DATA_FOLDER_NAME "/";
}

bool DataFolder::createFolderOf(const std::string& path) {
    return createFolders(path);
}

std::string DataFolder::getPath() {
    std::string path = choosePath();
    createFolders(path);
    return path;
}

void DataFolder::setOverride(const std::string& path) {
    std::lock_guard<std::mutex> lock(overrideMutex());
    overridePath() = path;
}

std::string DataFolder::getOverride() {
    std::lock_guard<std::mutex> lock(overrideMutex());
    return overridePath();
}

} // namespace engine
