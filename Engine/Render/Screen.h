#pragma once

namespace engine {

// The screen the game is shown on.
class Screen {
public:
    // Dots per inch of the screen; 160 (the usual phone density) until a display reports its own.
    static int getDPI();
    // Takes the density of the first display from the video system (when it runs and knows it).
    static void readFromDisplay();
    // Fixes the density, for tests; a value of 0 or below returns to the default.
    static void setDPI(int dotsPerInch);

    static constexpr int DEFAULT_DPI = 160;
};

} // namespace engine
