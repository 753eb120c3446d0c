/*
 * Turns a string, a font and a box into a bitmap of white text, or into its size alone. render()
 * and measure() both start from makeLayout(), which opens the font, passes the text through
 * FontAliases, breaks it into lines and fixes the box, so the two agree on the size. SDL_ttf is
 * reached through function pointers looked up at run time, and initFontLibrary() must have
 * succeeded before they are called; openFont() sees to that. Opened fonts belong to one shared
 * cache, while the layout code passes plain pointers to them.
 */
#include "Engine/Render/TextRenderer.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/SharedLibrary.h"
#include "Engine/Render/FontAliases.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// SDL_ttf and FreeType are loaded with the first text, which the loading screen does not show, not with
// the program.
#define ENGINE_TTF_FUNCTIONS(X)                                                                              \
    X(CloseFont)                                                                                             \
    X(FontLineSkip)                                                                                          \
    X(Init)                                                                                                  \
    X(OpenFont)                                                                                              \
    X(RenderUTF8_Blended)                                                                                    \
    X(SizeUTF8)                                                                                              \
    X(WasInit)

// After load(), library is set only if all the pointers below were found, since load() drops it
// again when a single function is missing. Testing library is therefore enough before calling
// through a pointer.
struct FontLibrary {
    std::unique_ptr<SharedLibrary> library;
    std::string error;
// decltype takes only the type from the header's declaration, so nothing here needs SDL_ttf at
// link time. X(Init) becomes a member Init with the type of &TTF_Init.
#define ENGINE_TTF_DECLARE(name) decltype(&TTF_##name) name = nullptr;
    ENGINE_TTF_FUNCTIONS(ENGINE_TTF_DECLARE)
#undef ENGINE_TTF_DECLARE

    bool load() {
        library = SharedLibrary::open("libSDL2_ttf-2.0.so.0", &error);
        if (!library) {
            return false;
        }
// X(Init) looks up "TTF_Init" and stores its address in Init. The first missing function ends
// load(), with its name in error for the log.
#define ENGINE_TTF_FIND(name)                                                                                \
    if (!library->find("TTF_" #name, name)) {                                                                \
        error = "SDL_ttf lacks TTF_" #name;                                                                  \
        library.reset();                                                                                     \
        return false;                                                                                        \
    }
        ENGINE_TTF_FUNCTIONS(ENGINE_TTF_FIND)
#undef ENGINE_TTF_FIND
        return true;
    }
};

const FontLibrary& fonts() {
    return loadedOnce<FontLibrary>();
}

struct FontDeleter {
    // unique_ptr calls its deleter only for a non-null pointer, and such a font came from
    // OpenFont, so CloseFont has been found by then.
    void operator()(TTF_Font* font) const { fonts().CloseFont(font); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int MAX_FONT_SIZE = 1024;
constexpr int MAX_BOX_SIDE = 8192;
constexpr std::size_t MAX_CACHED_FONTS = 48;

std::map<std::pair<std::string, int>, FontPtr>& fontCache() {
    static std::map<std::pair<std::string, int>, FontPtr> cache;
    return cache;
}

// The outcome of the first call is kept: a failed start is logged once, and later calls return
// false without another try.
bool initFontLibrary() {
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!fonts().library) {
            log("TextRenderer: the font library cannot start: %s", fonts().error.c_str());
            return;
        }
        // Init is skipped when SDL_ttf is already running, and it reports success as 0.
        ready = fonts().WasInit() || fonts().Init() == 0;
        if (!ready) {
            // TTF_GetError is a macro for SDL_GetError, which SDL itself provides, so it is not
            // among the functions looked up.
            log("TextRenderer: the font library cannot start: %s", TTF_GetError());
        }
    });
    return ready;
}

int pixelSizeOf(float fontSize) {
    // The negated test also catches NaN, which fails every comparison. 0.5 passes and rounds to 1,
    // so a result of 0 always means "no usable size".
    if (!(fontSize >= 0.5f)) {
        return 0;
    }
    return std::min(MAX_FONT_SIZE, static_cast<int>(std::lround(fontSize)));
}

// The returned pointer belongs to the cache. It is valid until the cache is cleared, which a later
// openFont() or purgeFontCache() can do, so it must not be kept between calls.
TTF_Font* openFont(const std::string& fontName, float fontSize) {
    int size = pixelSizeOf(fontSize);
    if (size <= 0 || !initFontLibrary()) {
        return nullptr;
    }
    std::string path = FontAliases::resolveFontPath(fontName);
    auto& cache = fontCache();
    // The key holds the resolved path and the rounded size: two names for one file share a font,
    // and so do the sizes 11.8 and 12.3, both 12.
    auto key = std::make_pair(path, size);
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second.get();
    }
    FontPtr font(fonts().OpenFont(path.c_str(), size));
    if (!font) {
        log("TextRenderer: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // A full cache is emptied as a whole: the 49th font closes the 48 before it. This comes after
    // the new font has opened, so a font that fails to open costs the others nothing.
    if (cache.size() >= MAX_CACHED_FONTS) {
        cache.clear();
    }
    // Taken before the move, which leaves font empty.
    TTF_Font* raw = font.get();
    cache.emplace(key, std::move(font));
    return raw;
}

int widthOf(TTF_Font* font, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int width = 0;
    int height = 0;
    // Text that cannot be measured counts as 0 wide, so the line breaking treats it as fitting.
    if (fonts().SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xf0) {
        return 4;
    }
    if (lead >= 0xe0) {
        return 3;
    }
    if (lead >= 0xc0) {
        return 2;
    }
    return 1;
}

// Breaks a word wider than the box between characters, at least one character a line.
void breakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
               std::string& rest) {
    // Full lines go to lines, but the last piece goes to rest, so that the words after it can
    // still join that line.
    std::string line;
    std::size_t at = 0;
    while (at < word.size()) {
        // The length is cut to what is left of the word, for text that ends in the middle of a
        // sequence.
        std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(word[at])), word.size() - at);
        std::string candidate = line + word.substr(at, length);
        // A character goes onto an empty line unmeasured. Without that, a box narrower than one
        // character would yield empty lines.
        if (!line.empty() && widthOf(font, candidate) > maxWidth) {
            lines.push_back(line);
            line = word.substr(at, length);
        } else {
            line = candidate;
        }
        at += length;
    }
    rest = line;
}

// With 10 pixels a character and a box of 50, "aa bbb cccccccc" gives "aa", "bbb", "ccccc" and
// "ccc": "aa bbb" would take 60, and the last word alone takes 80 and is split. Every paragraph
// gives at least one line, so an empty text gives one empty line and "a\n\nb" gives three.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Leaves "\r\n" as a plain line break, with no carriage return to be measured or drawn.
        paragraph.erase(std::remove(paragraph.begin(), paragraph.end(), '\r'), paragraph.end());
        if (maxWidth <= 0 || widthOf(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t wordStart = 0;
            // wordStart may equal the size after a trailing space; the last word is then empty and
            // the loop ends through the break below.
            while (wordStart <= paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', wordStart);
                std::string word = paragraph.substr(
                    wordStart, wordEnd == std::string::npos ? std::string::npos : wordEnd - wordStart);
                // The words are split at single spaces, so a double space yields an empty word,
                // and joining it puts the second space back.
                std::string candidate = line.empty() ? word : line + " " + word;
                if (widthOf(font, candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    if (!line.empty()) {
                        lines.push_back(line);
                    }
                    line = word;
                    // The word now stands alone on its line, so if it is still too wide only a
                    // break inside it helps. breakWord() leaves the unfinished remainder in line.
                    if (widthOf(font, line) > maxWidth) {
                        breakWord(font, word, maxWidth, lines, line);
                    }
                }
                if (wordEnd == std::string::npos) {
                    break;
                }
                wordStart = wordEnd + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

struct Layout {
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    // Runs parallel to lines: entry i is the width of line i, which render() needs for the
    // alignment.
    std::vector<int> lineWidths;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
};

// Fills layout and returns true only for a box of at least one pixel each way. On false, layout
// may be partly filled and is not to be used.
bool makeLayout(const TextRenderer::Request& request, Layout& layout) {
    layout.font = openFont(request.fontName, request.fontSize);
    if (!layout.font) {
        return false;
    }
    std::string text = FontAliases::substituteText(request.fontName, request.text);
    // Rounded up so that a fractional box does not lose its last pixel: 99.2 becomes 100. 0 stands
    // for "no width given" and also turns off the wrapping in layoutLines().
    int boxWidth = request.dimensions.width > 0 ? static_cast<int>(std::ceil(request.dimensions.width)) : 0;
    int boxHeight =
        request.dimensions.height > 0 ? static_cast<int>(std::ceil(request.dimensions.height)) : 0;
    layout.lines = layoutLines(layout.font, text, boxWidth);
    layout.lineHeight = fonts().FontLineSkip(layout.font);
    int widest = 0;
    for (const auto& line : layout.lines) {
        layout.lineWidths.push_back(widthOf(layout.font, line));
        widest = std::max(widest, layout.lineWidths.back());
    }
    layout.width = boxWidth > 0 ? boxWidth : widest;
    layout.height = boxHeight > 0 ? boxHeight : layout.lineHeight * static_cast<int>(layout.lines.size());
    // Checked before render() allocates the bitmap: at the limit of 8192 x 8192 it already takes
    // 256 MiB.
    if (layout.width > MAX_BOX_SIDE || layout.height > MAX_BOX_SIDE) {
        log("TextRenderer: text box of %d x %d pixels refused", layout.width, layout.height);
        return false;
    }
    return layout.width > 0 && layout.height > 0;
}

} // namespace

bool TextRenderer::render(const Request& request, Bitmap& bitmap) {
    Layout layout;
    if (!makeLayout(request, layout)) {
        return false;
    }
    bitmap.width = layout.width;
    bitmap.height = layout.height;
    // Starts fully transparent, because the loops below write only the covered pixels.
    bitmap.pixels.assign(std::size_t(layout.width) * std::size_t(layout.height) * 4, 0);
    const int textHeight = layout.lineHeight * static_cast<int>(layout.lines.size());
    int top = 0;
    if (request.vAlignment == TextVAlignment::CENTER) {
        // Negative when the text is taller than the box: 60 pixels of text in a box of 40 start at
        // -10, and the clipping below cuts 10 from the top and 10 from the bottom.
        top = (layout.height - textHeight) / 2;
    } else if (request.vAlignment == TextVAlignment::BOTTOM) {
        top = layout.height - textHeight;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        // An empty line draws nothing but keeps its place, since lineTop is computed from the
        // index.
        if (line.empty()) {
            continue;
        }
        int left = 0;
        if (request.hAlignment == TextHAlignment::CENTER) {
            left = (layout.width - layout.lineWidths[i]) / 2;
        } else if (request.hAlignment == TextHAlignment::RIGHT) {
            left = layout.width - layout.lineWidths[i];
        }
        SurfacePtr rendered(fonts().RenderUTF8_Blended(layout.font, line.c_str(), white));
        if (!rendered) {
            continue;
        }
        // Gives the pixels a known 32-bit layout with alpha in the top eight bits of the value,
        // whatever the byte order of the machine.
        SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) {
            continue;
        }
        const int lineTop = top + layout.lineHeight * static_cast<int>(i);
        for (int y = 0; y < argb->h; ++y) {
            int targetY = lineTop + y;
            if (targetY < 0 || targetY >= layout.height) {
                continue;
            }
            // Rows are stepped by pitch, which counts bytes and may include padding after the last
            // pixel.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const unsigned char*>(argb->pixels) + std::size_t(argb->pitch) * y);
            for (int x = 0; x < argb->w; ++x) {
                int targetX = left + x;
                if (targetX < 0 || targetX >= layout.width) {
                    continue;
                }
                auto alpha = static_cast<unsigned char>(row[x] >> 24);
                // A line's surface may be taller than the line distance and reach into its
                // neighbour. Skipping clear pixels keeps it from erasing what the line above drew
                // there.
                if (alpha == 0) {
                    continue;
                }
                unsigned char* pixel =
                    bitmap.pixels.data() +
                    (std::size_t(targetY) * std::size_t(layout.width) + std::size_t(targetX)) * 4;
                // White premultiplied by its alpha has that alpha in all four channels: coverage
                // 128 gives 128, 128, 128, 128.
                std::memset(pixel, alpha, 4);
            }
        }
    }
    return true;
}

// Does the whole layout but no drawing, so it costs the font lookup and the measuring of each
// line.
Size TextRenderer::measure(const Request& request) {
    Layout layout;
    if (!makeLayout(request, layout)) {
        return Size::ZERO;
    }
    return Size(float(layout.width), float(layout.height));
}

float TextRenderer::getLineHeight(const std::string& fontName, float fontSize) {
    TTF_Font* font = openFont(fontName, fontSize);
    return font ? float(fonts().FontLineSkip(font)) : 0.0f;
}

// Font pointers handed out by openFont() dangle after this; the next request opens its font anew.
void TextRenderer::purgeFontCache() {
    fontCache().clear();
}

} // namespace engine
