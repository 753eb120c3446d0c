#pragma once

// Touches made on a game running in-process, written down at their game times and in window pixels as the
// event script of the real program: the points come from the real layout of the same window, screen and
// store. Header-only: the support library does not link the game.

#include "Engine/Scene/Director.h"
#include "LiveGame/LiveGame.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

class TouchScript {
public:
    explicit TouchScript(LiveGame& game) : _game(game) { _lines.precision(9); }

    // Frames until the game's clock reaches the time (seconds since the start-up's first frame).
    void waitUntil(double seconds) {
        while (_game.getGameSeconds() + 1e-9 < seconds) {
            _game.step();
        }
    }
    void tap(const engine::Vec2& world) {
        note("down", world);
        _game.touchDown(world);
        _game.step();
        note("up", world);
        _game.touchUp(world);
        _game.step();
    }
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 6) {
        note("down", from);
        _game.touchDown(from);
        _game.step();
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 point = from + (to - from) * (float(i) / float(steps));
            note("move", point);
            _game.touchMove(point);
            _game.step();
        }
        note("up", to);
        _game.touchUp(to);
        _game.step();
    }
    // A quick stroke: down, then one frame later the move and the lift.
    void swipe(const engine::Vec2& from, const engine::Vec2& to) {
        note("down", from);
        _game.touchDown(from);
        _game.step();
        note("move", to);
        _game.touchMove(to);
        note("up", to);
        _game.touchUp(to);
        _game.step();
    }
    void quit() { _lines << _game.getGameSeconds() << " quit\n"; }

    std::string text() const { return _lines.str(); }
    bool write(const std::string& path) const {
        std::ofstream file(path);
        file << text();
        return static_cast<bool>(file);
    }

    // The window pixel (y down) of a world point.
    engine::Vec2 windowPixel(const engine::Vec2& world) const {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size window = _game.getOptions().window;
        return engine::Vec2((world.x - origin.x) / visible.width * window.width,
                            window.height - (world.y - origin.y) / visible.height * window.height);
    }

private:
    void note(const char* kind, const engine::Vec2& world) {
        const engine::Vec2 pixel = windowPixel(world);
        _lines << _game.getGameSeconds() << ' ' << kind << ' ' << std::lround(pixel.x) << ' '
               << std::lround(pixel.y) << '\n';
    }

    LiveGame& _game;
    std::ostringstream _lines;
};

} // namespace testing_support
