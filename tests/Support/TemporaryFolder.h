#pragma once

#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return _path; }
    // The path of a name inside the folder.
    std::string file(const std::string& name) const { return _path + "/" + name; }
    // Writes the bytes to the named file and answers its path.
    std::string write(const std::string& name, const std::string& contents) const;
    static std::string read(const std::string& path);

private:
    std::string _path;
};

} // namespace testing_support
