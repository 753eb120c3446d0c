#pragma once

#include <cairo.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace assetgen {

// A TrueType file loaded through FreeType as a cairo font face. Loaded by file path, never by font
// name, so the same font draws the same glyphs wherever the generator runs.
class FontFace {
public:
    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool load(const std::filesystem::path& path, std::string& error);
    bool isLoaded() const { return _face != nullptr; }
    cairo_font_face_t* face() const { return _face; }

    // FreeType faces must not be used from two threads at once; every text drawing holds this.
    static std::mutex& textMutex();
    // Frees FreeType once every face is gone (after cairo has dropped its font caches).
    static void shutdown();

private:
    cairo_font_face_t* _face = nullptr;
};

// The fonts the generator draws its few texts with.
struct Fonts {
    FontFace regular;
    FontFace bold;

    bool load(const std::filesystem::path& folder, std::string& error);
};

enum class TextAlign { Left, Centre };

// Adds the text's outline to the current path with its baseline at baselineY, starting at x (Left) or
// centred on x (Centre), and returns its advance width.
double addTextPath(cairo_t* context, const FontFace& font, std::string_view text, double size, double x,
                   double baselineY, TextAlign align = TextAlign::Centre);

} // namespace assetgen
