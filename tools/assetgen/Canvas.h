#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

// One image being drawn: a cairo image surface with its drawing context.
class Canvas {
public:
    enum class Format { Transparent, Opaque };

    Canvas(int width, int height, Format format = Format::Transparent);

    cairo_t* context() const { return _context.get(); }
    cairo_surface_t* surface() const { return _surface.get(); }
    int width() const { return _width; }
    int height() const { return _height; }

    // Encodes the image as PNG. cairo's encoder writes no time stamp, so equal pixels give equal bytes.
    bool encodePng(std::vector<unsigned char>& bytes, std::string& error) const;

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* context) const { cairo_destroy(context); }
    };

    int _width;
    int _height;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> _surface;
    std::unique_ptr<cairo_t, ContextDeleter> _context;
};

// Writes the bytes to a temporary file beside the target and renames it into place, so an interrupted
// run never leaves a half-written resource under its final name.
bool writeFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                         std::string& error);

} // namespace assetgen
