#pragma once

#include "Engine/Scene/Application.h"

namespace host {

// An application with no game behind it, for the host's tests: it opens the window with the game's
// graphics-context request and frame rate and shows the showcase scene. Back quits.
class ShowcaseApplication : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace host
