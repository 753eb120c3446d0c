/*
 * Turns the desktop program's arguments into a HostOptions and holds the help text. parse walks
 * the arguments once, takes a following value where an option needs one, and leaves numbers, sizes
 * and screens to small helpers that accept a text only as a whole. The first bad argument ends the
 * walk with a message, and what was read before it stays in the options, so a caller should not
 * use them after false.
 */
#include "Host/HostOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace host {

namespace {

// from_chars takes neither leading blanks nor a plus sign and reports a number too large for int.
// Comparing rest with end refuses a tail, as in "12px".
bool parseInt(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

// Cuts at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2", which
// parseInt refuses. The sides are written before the range test, so they can hold refused numbers
// when this returns false.
bool parseWindowSize(std::string_view text, int& width, int& height) {
    std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    return parseInt(text.substr(0, cross), width) && parseInt(text.substr(cross + 1), height) &&
           width >= HostOptions::MIN_WINDOW_SIDE && height >= HostOptions::MIN_WINDOW_SIDE &&
           width <= HostOptions::MAX_WINDOW_SIDE && height <= HostOptions::MAX_WINDOW_SIDE;
}

bool parseScreen(std::string_view text, int& width, int& height, double& inches) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || !parseWindowSize(text.substr(0, at), width, height)) {
        return false;
    }
    const std::string_view size = text.substr(at + 1);
    const char* end = size.data() + size.size();
    auto [rest, error] = std::from_chars(size.data(), end, inches);
    // from_chars also reads "nan" and "inf". The comparison with 0.0 is false for a NaN, and
    // infinity fails the upper bound.
    return error == std::errc() && rest == end && size.size() > 0 && inches > 0.0 &&
           inches <= HostOptions::MAX_SCREEN_INCHES;
}

} // namespace

// The default window size here repeats the initial values in HostOptions by hand, so change both
// together.
const char* HostOptions::usage() {
    return "usage: tresko [--data-dir DIR] [--window WxH] [--screen WxH@IN] [--screenshot FILE --frames N] "
           "[--events FILE] [--seed N] [--timing]\n"
           "  --data-dir DIR     keep the settings and saved match in DIR\n"
           "  --window WxH       window size in pixels (default 540x960)\n"
           "  --screen WxH@IN    report a screen of WxH pixels and IN inches in place of the display\n"
           "  --screenshot FILE  save the last frame as a PNG file and exit\n"
           "  --frames N         render N frames, then exit\n"
           "  --events FILE      feed the timed touches and keys of FILE\n"
           "  --seed N           draw every shuffle and random pick from the seed N (0 to 4294967295)\n"
           "  --timing           at exit, log the milliseconds to the first frame and to the first frame\n"
           "                     of the play scene, and the peak resident memory (also up to the first\n"
           "                     frame)\n";
}

// The loop starts at index 0, so argv must already be past the program name. An option given twice
// keeps its last value.
bool HostOptions::parse(int argc, const char* const argv[], HostOptions& options, std::string& error) {
    for (int i = 0; i < argc; ++i) {
        std::string_view argument = argv[i] ? argv[i] : "";
        // Moves the loop's own i on to the value, so the loop's next step lands on the argument
        // after it. The value is taken whatever it looks like: "--data-dir --timing" names a
        // folder called --timing.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = std::string(argument) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after the help option, so a bad argument later in the line still
            // makes parse return false.
            options.showHelp = true;
        } else if (argument == "--data-dir") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            options.dataDirectory = text;
        } else if (argument == "--window") {
            if (!value(text)) {
                return false;
            }
            if (!parseWindowSize(text, options.windowWidth, options.windowHeight)) {
                // The limits in this message are plain text and must follow MIN_WINDOW_SIDE and
                // MAX_WINDOW_SIDE; the --screen message repeats them as well.
                error = "--window takes WIDTHxHEIGHT, each from 64 to 8192: " + std::string(text);
                return false;
            }
        } else if (argument == "--screen") {
            if (!value(text)) {
                return false;
            }
            if (!parseScreen(text, options.screenWidth, options.screenHeight, options.screenInches)) {
                error = "--screen takes WIDTHxHEIGHT@INCHES, sides from 64 to 8192: " + std::string(text);
                return false;
            }
        } else if (argument == "--screenshot") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = text;
        } else if (argument == "--frames") {
            if (!value(text)) {
                return false;
            }
            // 0 is refused here although it is the field's default: running until closed is asked
            // for by leaving the option out.
            if (!parseInt(text, options.frames) || options.frames < 1 || options.frames > MAX_FRAMES) {
                error = "--frames takes a count from 1 to 1000000: " + std::string(text);
                return false;
            }
        } else if (argument == "--events") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = "--events needs a file name";
                return false;
            }
            options.eventsPath = text;
        } else if (argument == "--seed") {
            if (!value(text)) {
                return false;
            }
            // Reading into an unsigned 32-bit number makes from_chars itself refuse "-1" and
            // 4294967296. The optional is set only after the checks, so seed 0 stays distinct from
            // no seed.
            std::uint32_t seed = 0;
            const char* end = text.data() + text.size();
            auto [rest, failure] = std::from_chars(text.data(), end, seed);
            if (text.empty() || failure != std::errc() || rest != end) {
                error = "--seed takes a number from 0 to 4294967295: " + std::string(text);
                return false;
            }
            options.seed = seed;
        } else if (argument == "--timing") {
            options.timing = true;
        } else {
            error = "unknown option " + std::string(argument);
            return false;
        }
    }
    // A screenshot needs a last frame, so without a count the run gets one frame. Done after the
    // loop so that --frames may stand before or after --screenshot.
    if (!options.screenshotPath.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return true;
}

} // namespace host
