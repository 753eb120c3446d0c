/*
 * Turns a finished cairo drawing into PNG bytes in memory and puts bytes on disk under their final
 * name. Cairo hands the encoder's output over in chunks, which are appended to the caller's
 * vector, and that vector can then go to the file writer. Both steps return false with a message
 * in `error` on failure and leave `error` alone on success.
 */
#include "tools/assetgen/Canvas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace assetgen {

namespace {

cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Canvas::Canvas(int width, int height, Format format)
    : _width(width), _height(height),
      _surface(cairo_image_surface_create(format == Format::Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                          width, height)),
      _context(cairo_create(_surface.get())) {
    cairo_set_antialias(_context.get(), CAIRO_ANTIALIAS_GOOD);
}

bool Canvas::encodePng(std::vector<unsigned char>& bytes, std::string& error) const {
    // A cairo context keeps its first error and ignores later drawing, so this one check covers a
    // failed creation as well as everything drawn since.
    cairo_status_t status = cairo_status(_context.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(status);
        return false;
    }
    cairo_surface_flush(_surface.get());
    bytes.clear();
    status = cairo_surface_write_to_png_stream(_surface.get(), appendToVector, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("PNG encoding failed: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                         std::string& error) {
    std::filesystem::path temporary = path;
    // The process id keeps two runs that write the same target from sharing a temporary file.
    temporary += ".part-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and buffered data may fail only here, so both
    // results count.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
