/*
 * Draws with real GL programs and looks at the disk in between, to check that a linked program's
 * binary is kept, found again, and thrown out when it does not fit. Linking through
 * drawWithNewProgram writes the file, and recipe() names the same sources and slots, so direct
 * calls to the cache reach that same file. The order in the drawing tests matters: the driver's
 * environment first, then the context, then a cache folder of the test's own, then the first link.
 */
#include "Engine/Render/ProgramBinaryCache.h"
#include "Engine/Render/GLFunctions.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ShaderProgram.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::ProgramBinaryCache;
using engine::Renderer;
using engine::ShaderProgram;
using testing_support::NearColor;

// A fragment shader of its own, so that no other test's program is found kept.
const std::string FRAGMENT = "#version 100\nprecision mediump float;\n"
                             "void main() { gl_FragColor = vec4(0.25, 0.75, 0.5, 1.0); } // binary cache\n";
// Part of the recipe, so these pairs must match what ShaderProgram binds when it links; otherwise
// pathOf(recipe()) names a file that drawWithNewProgram never writes.
const std::vector<std::pair<std::string, int>> SLOTS = {
    {ShaderProgram::ATTRIBUTE_NAME_POSITION, ShaderProgram::VERTEX_ATTRIB_POSITION},
    {ShaderProgram::ATTRIBUTE_NAME_COLOR, ShaderProgram::VERTEX_ATTRIB_COLOR},
    {ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, ShaderProgram::VERTEX_ATTRIB_TEX_COORD}};

// Points the cache folder at a fresh temporary folder while in scope.
class CacheFolderScope {
public:
    CacheFolderScope() {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* value = std::getenv("QUILLKIT_CACHE_DIR")) {
            _previous = value;
        }
        setenv("QUILLKIT_CACHE_DIR", _folder.path().c_str(), 1);
    }
    ~CacheFolderScope() {
        if (_previous) {
            setenv("QUILLKIT_CACHE_DIR", _previous->c_str(), 1);
        } else {
            // A variable that was not set before is removed, not left empty, so later code sees
            // the same environment as at the start.
            unsetenv("QUILLKIT_CACHE_DIR");
        }
    }

private:
    // Members are built before the constructor body and destroyed after the destructor body, so
    // the folder exists for as long as the variable points at it.
    testing_support::TemporaryFolder _folder{"program-cache-test"};
    std::optional<std::string> _previous;
};

// Draws a 2 × 2 target with a new program of FRAGMENT and answers a pixel; transparent when it did not link.
Color4B drawWithNewProgram() {
    Renderer* renderer = Renderer::getInstance();
    const unsigned texture = renderer->createTexture(engine::PixelFormat::RGBA8888, 2, 2, nullptr, false);
    unsigned framebuffer = 0;
    unsigned depthStencil = 0;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function returning a Color4B.
    EXPECT_TRUE(renderer->createFramebuffer(texture, 2, 2, framebuffer, depthStencil));
    renderer->pushTarget({framebuffer, engine::Rect(0, 0, 2, 2), engine::Size(2, 2)});
    renderer->clear(engine::CLEAR_ALL, engine::Color4F(0, 0, 0, 0));
    ShaderProgram* program =
        ShaderProgram::createWithByteArrays(ShaderProgram::POSITION_TEXTURE_COLOR_VERT, FRAGMENT.c_str());
    // Alpha 0 is far from EXPECTED's 255, so a program that fails to link also fails the caller's
    // colour check.
    Color4B pixel(0, 0, 0, 0);
    if (program && program->link()) {
        const Color4B white(255, 255, 255, 255);
        // Two triangles that share the diagonal from (0, 0) to (2, 2) cover the whole target, so
        // pixel (1, 1) is certainly drawn. White and the texture coordinates do not matter, as
        // FRAGMENT writes a constant colour.
        const std::vector<engine::V2F_C4B_T2F> vertices = {{{0, 2}, white, {0, 0}}, {{0, 0}, white, {0, 1}},
                                                           {{2, 2}, white, {1, 0}}, {{2, 2}, white, {1, 0}},
                                                           {{0, 0}, white, {0, 1}}, {{2, 0}, white, {1, 1}}};
        engine::DrawState state;
        state.program = program;
        state.blend = engine::BlendFunc::DISABLE;
        renderer->drawTriangles(vertices.data(), vertices.size(), state);
        std::vector<std::uint8_t> pixels;
        renderer->readPixels(1, 1, 1, 1, pixels);
        pixel = Color4B(pixels[0], pixels[1], pixels[2], pixels[3]);
    }
    // The target is popped first, so that the framebuffer is no longer the current one when it is
    // deleted.
    renderer->popTarget();
    renderer->deleteFramebuffer(framebuffer, depthStencil, renderer->getContextGeneration());
    renderer->deleteTexture(texture, renderer->getContextGeneration());
    return pixel;
}

ProgramBinaryCache::Recipe recipe() {
    // Static because the recipe holds pointers: a plain local string would be gone by the time the
    // caller reads through them.
    static const std::string vertex = ShaderProgram::POSITION_TEXTURE_COLOR_VERT;
    return ProgramBinaryCache::Recipe{&vertex, &FRAGMENT, &SLOTS};
}

// Mesa offers program binaries only with its shader cache on, which the test runs switch off for
// everyone. A process whose context is not made yet (each test, as CTest runs them) turns it on for
// itself, in a folder of its own, so that no run reads what another left.
void enableDriverCacheBeforeTheContext() {
    static testing_support::TemporaryFolder driverCache{"program-cache-test-driver"};
    // The initialiser of a function's static runs once per process, so later tests do not set the
    // variables again. The final 1 in each setenv replaces a value the test run has already set.
    static const bool once = [] {
        setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
        setenv("MESA_SHADER_CACHE_DIR", driverCache.path().c_str(), 1);
        return true;
    }();
    (void)once;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and the test would carry on.
#define REQUIRE_PROGRAM_BINARIES()                                                                           \
    do {                                                                                                     \
        enableDriverCacheBeforeTheContext();                                                                 \
        REQUIRE_GL_CONTEXT();                                                                                \
        if (!ProgramBinaryCache::isAvailable()) {                                                            \
            GTEST_SKIP() << "the context offers no program binary format (Mesa's shader cache is off)";      \
        }                                                                                                    \
    } while (0)

// FRAGMENT's colour in bytes: 0.25 × 255 = 63.75, 0.75 × 255 = 191.25 and 0.5 × 255 = 127.5. The
// last may round either way, hence the tolerance of 1 in the checks.
const Color4B EXPECTED(64, 191, 128, 255);

bool overwrite(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also reports errors from flushing the buffer. Empty bytes count as written and leave an
    // empty file.
    return std::fclose(file) == 0 && written;
}

TEST(ProgramBinaryCacheTest, ALinkedProgramIsKeptAndTheNextOneLoadsItWithTheSamePixels) {
    REQUIRE_PROGRAM_BINARIES();
    CacheFolderScope scope;
    const std::string path = ProgramBinaryCache::pathOf(recipe());
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_THAT(drawWithNewProgram(), NearColor(EXPECTED, 1));
    ASSERT_TRUE(std::filesystem::exists(path));
    // Asking the cache directly proves that the file is usable; the second draw alone would also
    // pass if the program were simply compiled again. The caller owns the returned program and
    // deletes it.
    const unsigned loaded = ProgramBinaryCache::load(recipe());
    EXPECT_NE(loaded, 0u);
    if (loaded) {
        engine::gl().DeleteProgram(loaded);
    }
    EXPECT_THAT(drawWithNewProgram(), NearColor(EXPECTED, 1));
}

TEST(ProgramBinaryCacheTest, ADamagedFileIsRemovedAndTheProgramIsCompiledAndKeptAgain) {
    REQUIRE_PROGRAM_BINARIES();
    // The explicit length 4 keeps the zero bytes, at which the string would otherwise end after
    // one character.
    const std::vector<std::string> damaged = {"", "abc", std::string("\x01\x00\x00\x00", 4) + "not a program",
                                              std::string(4096, '\xff')};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        // A new folder for each round, so the good file written at the end of one round is not
        // there in the next.
        CacheFolderScope scope;
        const std::string path = ProgramBinaryCache::pathOf(recipe());
        // fopen creates no folders, and nothing has been linked yet that could have made this one.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(overwrite(path, bytes));
        EXPECT_EQ(ProgramBinaryCache::load(recipe()), 0u);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_THAT(drawWithNewProgram(), NearColor(EXPECTED, 1));
        // file_size throws when there is no file, so this line also fails if the program was not
        // kept again.
        EXPECT_GT(std::filesystem::file_size(path), 4u);
    }
}

TEST(ProgramBinaryCacheTest, AFileMadeFromAnotherRecipeIsNeverLoaded) {
    REQUIRE_PROGRAM_BINARIES();
    CacheFolderScope scope;
    EXPECT_THAT(drawWithNewProgram(), NearColor(EXPECTED, 1));
    const std::string path = ProgramBinaryCache::pathOf(recipe());
    // What a name shared with another recipe's file looks like: a valid binary, other sources before it.
    std::string bytes = testing_support::TemporaryFolder::read(path);
    ASSERT_GT(bytes.size(), 8u);
    const std::size_t inSources = bytes.find("binary cache");
    ASSERT_NE(inSources, std::string::npos);
    // Changing one letter inside the shader's trailing comment keeps all lengths equal, so the
    // difference shows up only when the contents are compared.
    bytes[inSources] = 'B';
    ASSERT_TRUE(overwrite(path, bytes));
    EXPECT_EQ(ProgramBinaryCache::load(recipe()), 0u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ProgramBinaryCacheTest, ProgramsOfOtherSourcesOrSlotsAreKeptApart) {
    REQUIRE_PROGRAM_BINARIES();
    CacheFolderScope scope;
    const std::string vertex = ShaderProgram::POSITION_TEXTURE_COLOR_VERT;
    // An added newline changes nothing in what the shader does, yet it must give another path: the
    // text itself counts.
    const std::string otherFragment = FRAGMENT + "\n";
    const std::vector<std::pair<std::string, int>> otherSlots = {{SLOTS[0].first, 2}};
    const std::string base = ProgramBinaryCache::pathOf({&vertex, &FRAGMENT, &SLOTS});
    EXPECT_EQ(ProgramBinaryCache::pathOf({&vertex, &FRAGMENT, &SLOTS}), base);
    EXPECT_NE(ProgramBinaryCache::pathOf({&vertex, &otherFragment, &SLOTS}), base);
    EXPECT_NE(ProgramBinaryCache::pathOf({&vertex, &FRAGMENT, &otherSlots}), base);
}

} // namespace
