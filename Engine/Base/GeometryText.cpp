/*
 * Reads points, sizes and rectangles from brace notation such as "{1,2}" and "{{1,2},{3,4}}". The
 * parse functions step a BraceReader through the text and answer nullopt unless the whole text
 * matches. The FromString functions wrap them and answer zero instead.
 */
#include "Engine/Base/GeometryText.h"

#include <charconv>
#include <system_error>

namespace engine {

namespace {

// A cursor over the text; every step answers false once the text does not match.
class BraceReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit BraceReader(std::string_view text) : _text(text) {}

    // Moves past the character only on a match; leading spaces are consumed either way.
    bool expect(char wanted) {
        skipSpaces();
        if (_position >= _text.size() || _text[_position] != wanted) {
            return false;
        }
        ++_position;
        return true;
    }

    bool number(float& value) {
        skipSpaces();
        const char* begin = _text.data() + _position;
        const char* end = _text.data() + _text.size();
        // from_chars ignores the locale and needs no terminating zero, which a string_view does
        // not promise. It rejects a leading plus sign, and a value too large for a float counts as
        // failure.
        auto [stop, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || stop == begin) {
            return false;
        }
        _position += static_cast<std::size_t>(stop - begin);
        return true;
    }

    // Stops at the first mismatch, possibly with the first value already written, so callers must
    // discard both on false.
    bool pair(float& first, float& second) {
        return expect('{') && number(first) && expect(',') && number(second) && expect('}');
    }

    bool atEnd() {
        skipSpaces();
        return _position == _text.size();
    }

private:
    void skipSpaces() {
        while (_position < _text.size() && (_text[_position] == ' ' || _text[_position] == '\t' ||
                                            _text[_position] == '\n' || _text[_position] == '\r')) {
            ++_position;
        }
    }

    std::string_view _text;
    std::size_t _position = 0;
};

} // namespace

std::optional<Vec2> parsePointText(std::string_view text) {
    BraceReader reader(text);
    Vec2 point;
    // The end check rejects trailing text: "{1,2} " passes, "{1,2}x" does not.
    if (!reader.pair(point.x, point.y) || !reader.atEnd()) {
        return std::nullopt;
    }
    return point;
}

std::optional<Size> parseSizeText(std::string_view text) {
    std::optional<Vec2> pair = parsePointText(text);
    if (!pair) {
        return std::nullopt;
    }
    return Size(pair->x, pair->y);
}

std::optional<Rect> parseRectText(std::string_view text) {
    BraceReader reader(text);
    Rect rect;
    // The outer braces hold two pairs, origin then size: "{{1,2},{3,4}}" gives origin 1,2 with
    // width 3 and height 4.
    if (!reader.expect('{') || !reader.pair(rect.origin.x, rect.origin.y) || !reader.expect(',') ||
        !reader.pair(rect.size.width, rect.size.height) || !reader.expect('}') || !reader.atEnd()) {
        return std::nullopt;
    }
    return rect;
}

// Malformed text and "{0,0}" give the same result; use parsePointText where the difference
// matters.
Vec2 pointFromString(std::string_view text) {
    return parsePointText(text).value_or(Vec2::ZERO);
}

Size sizeFromString(std::string_view text) {
    return parseSizeText(text).value_or(Size::ZERO);
}

Rect rectFromString(std::string_view text) {
    return parseRectText(text).value_or(Rect::ZERO);
}

} // namespace engine
