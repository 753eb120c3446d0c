#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Linked GL programs kept on disk between runs (GL_OES_get_program_binary), in the cache folder
// (DataFolder::getCachePath). A program loaded from there needs no call into the driver's GLSL compiler,
// which on Mesa builds its whole table of built-in functions, several megabytes, at the first compile of
// a process. Where the context offers no binary format, nothing is kept and every program is compiled.
class ProgramBinaryCache {
public:
    // What makes one program: its sources and attribute slots, and the driver that compiled it.
    struct Recipe {
        const std::string* vertexSource = nullptr;
        const std::string* fragmentSource = nullptr;
        const std::vector<std::pair<std::string, int>>* attributeSlots = nullptr;
    };

    static bool isAvailable();
    // The file the program of the recipe is kept in, named by a hash of the recipe; empty when no cache
    // can be used. The file holds the whole recipe before the binary, and another recipe's is never loaded.
    static std::string pathOf(const Recipe& recipe);
    // A new linked program from the kept binary, or 0 when there is none or the driver refuses it (a
    // refused file is removed, to be written again).
    static unsigned load(const Recipe& recipe);
    // Keeps the linked program's binary; a failure is logged, and the next run compiles again.
    static void store(const Recipe& recipe, unsigned program);
};

} // namespace engine
