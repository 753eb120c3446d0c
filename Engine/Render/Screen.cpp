/*
 * Holds one process-wide density in an atomic, so it can be read and replaced from different
 * threads.
 */
#include "Engine/Render/Screen.h"

#include <SDL.h>

#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::atomic<int> dotsPerInch{Screen::DEFAULT_DPI};

} // namespace

int Screen::getDPI() {
    return dotsPerInch.load();
}

void Screen::readFromDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    float diagonal = 0.0f;
    // A failed query, or a value outside 30 to 2000, leaves the stored density unchanged.
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && std::isfinite(diagonal) &&
        diagonal >= 30.0f && diagonal <= 2000.0f) {
        dotsPerInch.store(static_cast<int>(std::lround(diagonal)));
    }
}

void Screen::setDPI(int value) {
    dotsPerInch.store(value > 0 ? value : DEFAULT_DPI);
}

} // namespace engine
