/*
 * Creates a uniquely named folder on disk, writes and reads files in it as unaltered bytes, and
 * deletes the whole tree in the destructor.
 */
#include "Support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TemporaryFolder::TemporaryFolder(const std::string& prefix, const std::filesystem::path& base) {
    std::string pattern =
        ((base.empty() ? std::filesystem::temp_directory_path() : base) / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so the string holds the real folder name
    // only after this call.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& contents) const {
    std::string target = file(name);
    std::ofstream out(target, std::ios::binary);
    out << contents;
    return target;
}

std::string TemporaryFolder::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

} // namespace testing_support
