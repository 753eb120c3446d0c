#pragma once

#include <string>
#include <vector>

namespace engine {

// Where the drawables find their files: the engine's file utilities' full path for a resource name.
std::string fullPathOfResource(const std::string& name);
// The whole file named by a resource name; false (nothing logged) when it cannot be read.
bool readResourceFile(const std::string& name, std::vector<unsigned char>& bytes);

} // namespace engine
