#pragma once

// Helpers shared by the tests of the generated resources.

#include "BuildSettings.h"

#include <cairo.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace resource_test {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

inline std::filesystem::path resourcesFolder() {
    const char* fromEnvironment = std::getenv("QUILLKIT_RESOURCES_DIR");
    return fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : QUILLKIT_RESOURCES_DIR;
}

inline std::filesystem::path sourceFolder() {
    return QUILLKIT_SOURCE_DIR;
}

inline std::filesystem::path namesFile() {
    return sourceFolder() / "tools" / "assetgen" / "resource-names.txt";
}

// The names of the list kept beside the generator, in file order; comments and blank lines skipped.
inline std::vector<std::string> listedNames() {
    std::vector<std::string> names;
    std::ifstream file(namesFile());
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            names.push_back(line);
        }
    }
    return names;
}

inline bool hasExtension(const std::string& name, const std::string& extension) {
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

inline bool isImageName(const std::string& name) {
    return hasExtension(name, ".png");
}

inline bool isSoundName(const std::string& name) {
    return hasExtension(name, ".mp3") || hasExtension(name, ".wav");
}

inline bool isFontName(const std::string& name) {
    return !isImageName(name) && !isSoundName(name);
}

inline bool namesResourceFile(const std::string& text) {
    for (const char* extension : {".png", ".mp3", ".wav", ".ttf"}) {
        if (hasExtension(text, extension)) {
            return true;
        }
    }
    return false;
}

// Every text in double quotes in a C++ source that names an image, sound or font file, as written
// (escapes kept). Comments and character literals are skipped, so a stray quote there is harmless.
inline std::vector<std::string> quotedResourceNames(const std::string& source) {
    std::vector<std::string> names;
    size_t index = 0;
    auto skipQuoted = [&](char quote, std::string* text) {
        ++index;
        while (index < source.size() && source[index] != quote && source[index] != '\n') {
            if (source[index] == '\\' && index + 1 < source.size()) {
                if (text != nullptr) {
                    *text += source[index];
                }
                ++index;
            }
            if (text != nullptr) {
                *text += source[index];
            }
            ++index;
        }
        ++index;
    };
    while (index < source.size()) {
        if (source.compare(index, 2, "//") == 0) {
            size_t end = source.find('\n', index);
            index = end == std::string::npos ? source.size() : end;
        } else if (source.compare(index, 2, "/*") == 0) {
            size_t end = source.find("*/", index + 2);
            index = end == std::string::npos ? source.size() : end + 2;
        } else if (source[index] == '\'') {
            skipQuoted('\'', nullptr);
        } else if (source[index] == '"') {
            std::string text;
            skipQuoted('"', &text);
            if (namesResourceFile(text)) {
                names.push_back(text);
            }
        } else {
            ++index;
        }
    }
    return names;
}

// Matches a name against a printf format: %d and %i stand for one or more digits, any other
// conversion for any text.
inline bool matchesFormat(const char* format, const char* name) {
    if (*format == '\0') {
        return *name == '\0';
    }
    if (format[0] == '%' && format[1] != '\0') {
        const char* rest = format + 2;
        if (format[1] == 'd' || format[1] == 'i') {
            if (!std::isdigit(static_cast<unsigned char>(*name))) {
                return false;
            }
            for (const char* next = name + 1;; ++next) {
                if (matchesFormat(rest, next)) {
                    return true;
                }
                if (!std::isdigit(static_cast<unsigned char>(*next))) {
                    return false;
                }
            }
        }
        for (const char* next = name;; ++next) {
            if (matchesFormat(rest, next)) {
                return true;
            }
            if (*next == '\0') {
                return false;
            }
        }
    }
    return *format == *name && matchesFormat(format + 1, name + 1);
}

// A name built with a printf format ("backdrop-%d.png") matches the listed names it can produce.
inline bool nameIsListed(const std::string& name, const std::set<std::string>& listed) {
    if (name.find('%') == std::string::npos) {
        return listed.count(name) == 1;
    }
    for (const std::string& candidate : listed) {
        if (matchesFormat(name.c_str(), candidate.c_str())) {
            return true;
        }
    }
    return false;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Decodes a PNG into a 32-bit ARGB surface; null when the file is missing or does not decode.
inline Surface loadPng(const std::filesystem::path& path) {
    Surface surface(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    if (cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32) {
        // Opaque images decode as RGB24; redraw them so every caller reads the same pixel layout.
        int width = cairo_image_surface_get_width(surface.get());
        int height = cairo_image_surface_get_height(surface.get());
        Surface converted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        cairo_t* context = cairo_create(converted.get());
        cairo_set_source_surface(context, surface.get(), 0, 0);
        cairo_paint(context);
        cairo_destroy(context);
        cairo_surface_flush(converted.get());
        return converted;
    }
    return surface;
}

} // namespace resource_test
