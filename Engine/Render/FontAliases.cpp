/*
 * Chooses a font file for a name and adapts text to that file's glyphs. The two methods work
 * independently but have to agree on which names mean the card font. The one changing state is the
 * set of names already logged, guarded by a mutex.
 */
#include "Engine/Render/FontAliases.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"

#include <mutex>
#include <set>

namespace engine {

const char* const FontAliases::REGULAR_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const FontAliases::BOLD_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {

struct Alias {
    const char* name;
    const char* path;
};

// Names are compared whole and with case, so each font is listed with and without its extension.
const Alias ALIASES[] = {
    {"SegoeUI.ttf", FontAliases::REGULAR_FONT_PATH},       {"SegoeUI", FontAliases::REGULAR_FONT_PATH},
    {"SegoeUI-Semibold.ttf", FontAliases::BOLD_FONT_PATH}, {"SegoeUI-Semibold", FontAliases::BOLD_FONT_PATH},
    {"CardCharacters.ttf", FontAliases::BOLD_FONT_PATH},   {"CardCharacters", FontAliases::BOLD_FONT_PATH},
};

// Keep these names in step with the card rows of ALIASES; a spelling missing here would keep its
// "=" unreplaced.
bool isCardFont(const std::string& fontName) {
    return fontName == "CardCharacters.ttf" || fontName == "CardCharacters";
}

} // namespace

std::string FontAliases::resolveFontPath(const std::string& fontName) {
    for (const Alias& alias : ALIASES) {
        if (fontName == alias.name) {
            return alias.path;
        }
    }
    std::string resource = FileUtils::getInstance()->fullPathForFilename(fontName);
    if (!resource.empty()) {
        return resource;
    }
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    // The insertion succeeds only for a name not seen before, which limits the log to one line.
    if (reported.insert(fontName).second) {
        log("FontAliases: font \"%s\" not found, using %s", fontName.c_str(), REGULAR_FONT_PATH);
    }
    return REGULAR_FONT_PATH;
}

std::string FontAliases::substituteText(const std::string& fontName, const std::string& text) {
    if (!isCardFont(fontName) || text.find('=') == std::string::npos) {
        return text;
    }
    std::string result;
    // Each "=" adds one character, so "=H" becomes "10H"; the spare four merely save
    // reallocations.
    result.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '=') {
            result += "10";
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace engine
