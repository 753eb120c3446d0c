#pragma once

#include <string>

namespace engine {

// The font names the game uses resolve to fonts every Debian desktop has; no proprietary font is shipped.
class FontAliases {
public:
    static const char* const REGULAR_FONT_PATH;
    static const char* const BOLD_FONT_PATH;

    // The file to open for a font name: an alias's font, else the resource or path of that name, else the
    // regular font (with a log line, once per name).
    static std::string resolveFontPath(const std::string& fontName);
    // The text as the font draws it. The card font draws its ten as one glyph, written "="; the stand-in
    // font has no such glyph, so "=" becomes "10".
    static std::string substituteText(const std::string& fontName, const std::string& text);
};

} // namespace engine
