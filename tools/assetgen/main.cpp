// assetgen: draws every image and makes every sound effect the game names, into one folder.
// The build runs it; the output is the same, byte for byte, on every run.
#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/FontFace.h"
#include "tools/assetgen/Generator.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

const char* const defaultFontFolder = "/usr/share/fonts/truetype/dejavu";

int usage() {
    std::fprintf(stderr, "usage: assetgen [--jobs N] [--font-dir DIR] OUTPUT_FOLDER\n");
    return 2;
}

int generate(const std::string& outputFolder, const std::string& fontFolder, int jobs) {
    auto fonts = std::make_unique<assetgen::Fonts>();
    std::string error;
    if (!fonts->load(fontFolder, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    auto catalog = std::make_unique<assetgen::AssetCatalog>(*fonts);
    assetgen::Generator generator(*catalog, outputFolder, jobs);
    bool ok = generator.run();
    for (const std::string& message : generator.errors()) {
        std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    }
    if (ok) {
        std::printf("assetgen: wrote %d resources to %s\n", generator.written(), outputFolder.c_str());
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string outputFolder;
    std::string fontFolder = defaultFontFolder;
    int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument == "--jobs" && index + 1 < argc) {
            jobs = std::atoi(argv[++index]);
            if (jobs < 1) {
                return usage();
            }
        } else if (argument == "--font-dir" && index + 1 < argc) {
            fontFolder = argv[++index];
        } else if (!argument.empty() && argument[0] != '-' && outputFolder.empty()) {
            outputFolder = argument;
        } else {
            return usage();
        }
    }
    if (outputFolder.empty()) {
        return usage();
    }
    int status = generate(outputFolder, fontFolder, jobs);
    // Drop cairo's font and glyph caches before FreeType goes, so nothing outlives the library.
    cairo_debug_reset_static_data();
    assetgen::FontFace::shutdown();
    return status;
}
