#pragma once

#include "Engine/Scene/Application.h"

namespace host {

// The application the desktop program runs until the game is part of the build: it opens the window
// with the game's graphics-context request and frame rate and shows the showcase scene. Back quits.
class ShowcaseApplication : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace host
