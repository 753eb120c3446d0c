#include "Engine/Render/ResourcePath.h"

#include "BuildSettings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace engine {

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace

// Stand-in until the engine's file utilities are in this build: an absolute path is taken as it is, any
// other name is looked up in the resources folder (QUILLKIT_RESOURCES_DIR from the environment, else the
// build's), then relative to the working directory.
std::string fullPathOfResource(const std::string& name) {
    if (name.empty() || name[0] == '/') {
        return name;
    }
    const char* fromEnvironment = std::getenv("QUILLKIT_RESOURCES_DIR");
    std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment : QUILLKIT_RESOURCES_DIR;
    if (!folder.empty()) {
        std::string candidate = folder + "/" + name;
        if (exists(candidate)) {
            return candidate;
        }
    }
    return name;
}

bool readResourceFile(const std::string& name, std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::string path = fullPathOfResource(name);
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace engine
