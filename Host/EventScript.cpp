/*
 * Turns a text of timed touch, key and window events into a time-sorted list and hands the entries
 * out as a clock advances. loadFile reads the whole file and passes it to parse, which drops the
 * old list, tests the lines with parseLine and sorts what passed. takeDue then moves the cursor
 * _next through that list, so it depends on the sort.
 */
#include "Host/EventScript.h"

#include "Engine/Base/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace host {

namespace {

// Takes a whole blank-separated token and accepts it only if strtod used it up: "0.5s" stops at
// the s and fails, and "1e999" becomes infinite and fails too.
bool readNumber(std::istringstream& in, double& value) {
    std::string token;
    if (!(in >> token)) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

bool parseLine(const std::string& line, EventScript::Event& event) {
    std::istringstream in(line);
    std::string kind;
    if (!readNumber(in, event.timeSeconds) || event.timeSeconds < 0.0 || !(in >> kind)) {
        return false;
    }
    if (kind == "down" || kind == "move" || kind == "up") {
        double x = 0.0;
        double y = 0.0;
        if (!readNumber(in, x) || !readNumber(in, y) || std::fabs(x) > 1.0e6 || std::fabs(y) > 1.0e6) {
            return false;
        }
        event.kind = kind == "down"   ? EventScript::Kind::TouchDown
                     : kind == "move" ? EventScript::Kind::TouchMove
                                      : EventScript::Kind::TouchUp;
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(y);
    } else if (kind == "key") {
        std::string key;
        if (!(in >> key)) {
            return false;
        }
        if (key == "back") {
            event.key = EventScript::Key::Back;
        } else if (key == "menu") {
            event.key = EventScript::Key::Menu;
        } else {
            return false;
        }
        event.kind = EventScript::Kind::Key;
    } else if (kind == "quit") {
        event.kind = EventScript::Kind::Quit;
    } else if (kind == "minimize") {
        event.kind = EventScript::Kind::Minimize;
    } else if (kind == "restore") {
        event.kind = EventScript::Kind::Restore;
    } else {
        return false;
    }
    // A leftover word fails the line, so "2.0 quit now" is refused, and so is a remark after the
    // arguments.
    std::string extra;
    return !(in >> extra);
}

} // namespace

bool EventScript::loadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::log("EventScript: cannot read %s", path.c_str());
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    parse(text);
    return true;
}

void EventScript::parse(const std::string& text) {
    _events.clear();
    _next = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline cuts at '\n' only. Without this a blank line of a CRLF file would still hold
        // '\r', pass the blank test below and be logged as ignored.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        Event event;
        if (!parseLine(line, event)) {
            engine::log("EventScript: line %d ignored: %s", number, line.substr(0, 80).c_str());
            continue;
        }
        // Only events that parsed count towards the limit. The cut comes before the sort, so what
        // is kept is the first MAX_EVENTS in file order, not the earliest in time.
        if (_events.size() >= MAX_EVENTS) {
            engine::log("EventScript: more than %zu events; the rest is ignored", MAX_EVENTS);
            break;
        }
        _events.push_back(event);
    }
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.timeSeconds < b.timeSeconds; });
}

std::vector<EventScript::Event> EventScript::takeDue(double timeSeconds) {
    std::vector<Event> due;
    // With events at 0.5, 0.6 and 0.7, a call with 0.65 returns the first two and a later call
    // with 0.7 the third.
    while (_next < _events.size() && _events[_next].timeSeconds <= timeSeconds) {
        due.push_back(_events[_next++]);
    }
    return due;
}

} // namespace host
