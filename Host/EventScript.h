#pragma once

#include <string>
#include <vector>

namespace host {

// A script of timed input for tests of the whole program, one event a line:
//
//     # seconds  event  arguments
//     0.5 down 120 300      finger (mouse button) down at window pixel (120, 300), y down from the top
//     0.6 move 140 300
//     0.7 up 140 300
//     1.0 key back          a key: back (Escape) or menu
//     1.5 minimize          minimise the window, and restore it
//     1.6 restore
//     2.0 quit              close the window
//
// Times are in seconds of the frame clock; an event is fed after the first frame that reaches its time. Lines
// that cannot be read are skipped with a log line naming them; the events run in time order (lines of equal
// time in file order).
class EventScript {
public:
    enum class Kind { TouchDown, TouchMove, TouchUp, Key, Quit, Minimize, Restore };
    enum class Key { Back, Menu };
    struct Event {
        double timeSeconds = 0.0;
        Kind kind = Kind::Quit;
        float x = 0.0f;
        float y = 0.0f;
        Key key = Key::Back;
    };

    bool loadFile(const std::string& path);
    void parse(const std::string& text);

    const std::vector<Event>& getEvents() const { return _events; }
    // The events due at the time that were not handed out before, in order.
    std::vector<Event> takeDue(double timeSeconds);
    bool isFinished() const { return _next >= _events.size(); }

    static constexpr std::size_t MAX_EVENTS = 100000;

private:
    std::vector<Event> _events;
    std::size_t _next = 0;
};

} // namespace host
