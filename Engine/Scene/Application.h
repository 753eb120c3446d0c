#pragma once

#include <string>

namespace engine {

// The application object of the process. The Host (or a test) constructs one subclass; the engine then
// calls its hooks: the graphics-context request before the view exists, the launch once the view can be
// made, and the background/foreground/screen-size changes as the window reports them.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object constructed last and not yet destroyed, or null.
    static Application* getInstance();

    // The platform's bridge class that opens links (method "openURL", "(Ljava/lang/String;)Z").
    static constexpr const char* kHelperClassPath = "org/engine/lib/EngineHelper";
    // Hands the link to the platform; false when it refused or there is no platform class.
    virtual bool openURL(const std::string& url);

    // Asks for the graphics-context attributes (GLView::setGLContextAttrs) before the window is made.
    virtual void initGLContextAttrs() {}
    // The view may be created now; false stops the start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationScreenSizeChanged(int newWidth, int newHeight) {
        (void)newWidth;
        (void)newHeight;
    }
};

} // namespace engine
