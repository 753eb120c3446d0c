#include "Engine/Render/ProgramBinaryCache.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Render/GLFunctions.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {

namespace {

constexpr GLenum PROGRAM_BINARY_LENGTH = 0x8741; // GL_PROGRAM_BINARY_LENGTH_OES
constexpr const char* FOLDER = "programs/";

std::string glText(GLenum name) {
    const char* text = reinterpret_cast<const char*>(gl().GetString(name));
    return text ? std::string(text) : std::string();
}

// What the binary was made from. It is written before the binary and compared when read, so that a file
// name shared by two recipes (the name is a 64-bit hash) can never give a program of other sources.
std::string materialOf(const ProgramBinaryCache::Recipe& recipe) {
    // A driver update changes the version text, and its old binaries are then never taken.
    std::string material = glText(GL_VENDOR) + '\0' + glText(GL_RENDERER) + '\0' + glText(GL_VERSION) + '\0' +
                           *recipe.vertexSource + '\0' + *recipe.fragmentSource + '\0';
    for (const auto& [name, slot] : *recipe.attributeSlots) {
        material += name + '=' + std::to_string(slot) + '\0';
    }
    return material;
}

// FNV-1a: a stable name without a cryptographic library, which the first frame would have to load.
std::string fileNameOf(const std::string& material) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : material) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

bool ProgramBinaryCache::isAvailable() {
    return gl().GetProgramBinary && gl().ProgramBinary;
}

std::string ProgramBinaryCache::pathOf(const Recipe& recipe) {
    const std::string folder = DataFolder::getCachePath();
    if (!isAvailable() || folder.empty()) {
        return {};
    }
    return folder + FOLDER + fileNameOf(materialOf(recipe));
}

unsigned ProgramBinaryCache::load(const Recipe& recipe) {
    const std::string path = pathOf(recipe);
    if (path.empty()) {
        return 0;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return 0;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string material = materialOf(recipe);
    std::uint32_t materialLength = 0;
    std::uint32_t format = 0;
    const std::size_t header = sizeof materialLength + material.size() + sizeof format;
    if (bytes.size() > sizeof materialLength) {
        std::memcpy(&materialLength, bytes.data(), sizeof materialLength);
    }
    if (bytes.size() <= header || materialLength != material.size() ||
        std::memcmp(bytes.data() + sizeof materialLength, material.data(), material.size()) != 0) {
        // Damaged, or another recipe's under the same name: this one is written there next.
        std::remove(path.c_str());
        return 0;
    }
    std::memcpy(&format, bytes.data() + header - sizeof format, sizeof format);
    GLuint program = gl().CreateProgram();
    gl().ProgramBinary(program, format, bytes.data() + header, GLint(bytes.size() - header));
    GLint linked = GL_FALSE;
    gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (gl().GetError() != GL_NO_ERROR || linked != GL_TRUE) {
        gl().DeleteProgram(program);
        std::remove(path.c_str());
        return 0;
    }
    return program;
}

void ProgramBinaryCache::store(const Recipe& recipe, unsigned program) {
    const std::string path = pathOf(recipe);
    if (path.empty()) {
        return;
    }
    GLint length = 0;
    gl().GetProgramiv(program, PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        gl().GetError();
        return;
    }
    const std::string material = materialOf(recipe);
    const auto materialLength = std::uint32_t(material.size());
    std::uint32_t format = 0;
    const std::size_t header = sizeof materialLength + material.size() + sizeof format;
    std::vector<char> bytes(header + std::size_t(length));
    GLsizei written = 0;
    GLenum binaryFormat = 0;
    gl().GetProgramBinary(program, length, &written, &binaryFormat, bytes.data() + header);
    if (gl().GetError() != GL_NO_ERROR || written <= 0) {
        return;
    }
    format = binaryFormat;
    std::memcpy(bytes.data(), &materialLength, sizeof materialLength);
    std::memcpy(bytes.data() + sizeof materialLength, material.data(), material.size());
    std::memcpy(bytes.data() + header - sizeof format, &format, sizeof format);
    bytes.resize(header + std::size_t(written));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    if (!DataFolder::createFolderOf(folder)) {
        return;
    }
    // Written whole under a name of this process and renamed: a reader never finds half a binary, and two
    // starts that keep the same program at once do not write into one file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        if (!file.flush()) {
            log("ShaderProgram: cannot keep the compiled program in %s", temporary.c_str());
            file.close();
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("ShaderProgram: cannot keep the compiled program in %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
    }
}

} // namespace engine
