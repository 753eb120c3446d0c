/*
 * Loads TrueType files through FreeType, wraps them as cairo font faces and turns strings into
 * cairo outlines. The first load starts one FreeType library that later loads share, with
 * libraryMutex guarding it. Once a face is wrapped, cairo's reference count decides when the
 * FreeType face is freed. Text drawing takes a separate mutex, because it sets the font on the
 * context, measures and adds glyphs as one unit.
 */
#include "tools/assetgen/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace assetgen {

namespace {

FT_Library library = nullptr;
std::mutex libraryMutex;
const cairo_user_data_key_t faceKey{};

void destroyFreeTypeFace(void* face) {
    std::lock_guard<std::mutex> lock(libraryMutex);
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

FontFace::~FontFace() {
    if (_face != nullptr) {
        cairo_font_face_destroy(_face);
    }
}

bool FontFace::load(const std::filesystem::path& path, std::string& error) {
    std::lock_guard<std::mutex> lock(libraryMutex);
    if (library == nullptr && FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face freeTypeFace = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &freeTypeFace) != 0) {
        error = "cannot load the font " + path.string();
        return false;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(freeTypeFace, 0);
    // cairo may keep the face in its caches after we drop it; it frees the FreeType face when done.
    if (cairo_font_face_set_user_data(face, &faceKey, freeTypeFace, destroyFreeTypeFace) !=
        CAIRO_STATUS_SUCCESS) {
        // The destroy callback was not attached, so cairo will not free the FreeType face, and it
        // has to be released by hand here.
        cairo_font_face_destroy(face);
        FT_Done_Face(freeTypeFace);
        error = "cannot attach the font " + path.string();
        return false;
    }
    if (_face != nullptr) {
        cairo_font_face_destroy(_face);
    }
    _face = face;
    return true;
}

std::mutex& FontFace::textMutex() {
    static std::mutex mutex;
    return mutex;
}

void FontFace::shutdown() {
    std::lock_guard<std::mutex> lock(libraryMutex);
    if (library != nullptr) {
        FT_Done_FreeType(library);
        // Back to null, so that a later load starts FreeType again.
        library = nullptr;
    }
}

bool Fonts::load(const std::filesystem::path& folder, std::string& error) {
    return regular.load(folder / "DejaVuSans.ttf", error) && bold.load(folder / "DejaVuSans-Bold.ttf", error);
}

double addTextPath(cairo_t* context, const FontFace& font, std::string_view text, double size, double x,
                   double baselineY, TextAlign align) {
    std::lock_guard<std::mutex> lock(FontFace::textMutex());
    cairo_set_font_face(context, font.face());
    cairo_set_font_size(context, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, outlines and advances scale evenly with the size instead of snapping to the
    // pixel grid.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // A string_view need not end in a null character, which cairo's text calls require.
    std::string owned(text);
    cairo_text_extents_t extents;
    cairo_text_extents(context, owned.c_str(), &extents);
    // Centring uses the advance, not the inked width: at x = 100 an advance of 40 starts the text
    // at 80.
    cairo_move_to(context, align == TextAlign::Centre ? x - extents.x_advance / 2 : x, baselineY);
    cairo_text_path(context, owned.c_str());
    return extents.x_advance;
}

} // namespace assetgen
