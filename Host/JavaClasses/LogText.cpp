#include "Host/JavaClasses/LogText.h"

#include <cstdio>

namespace host {

namespace {

constexpr std::size_t kMaximumLength = 512;

} // namespace

std::string logText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= kMaximumLength) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(byte));
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    return out;
}

std::string logText(const engine::JavaValue& value) {
    const std::string* text = value.asString();
    return text ? logText(*text) : std::string("(null)");
}

std::string textOf(const engine::JavaValue& value) {
    const std::string* text = value.asString();
    return text ? *text : std::string();
}

} // namespace host
