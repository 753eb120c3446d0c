#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder, named after the prefix, under the system's temporary folder (or under `base`),
// removed with everything in it when the object goes away. Tests, benchmarks and fuzz targets share it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "quillkit-test",
                             const std::filesystem::path& base = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return _path; }
    std::filesystem::path location() const { return _path; }
    // The path of a name inside the folder.
    std::string file(const std::string& name) const { return _path + "/" + name; }
    // Writes the bytes to the named file and answers its path.
    std::string write(const std::string& name, const std::string& contents) const;
    static std::string read(const std::string& path);

private:
    std::string _path;
};

} // namespace testing_support
