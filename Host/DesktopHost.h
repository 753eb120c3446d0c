#pragma once

#include "Host/EventScript.h"
#include "Host/HostOptions.h"

#include <memory>

namespace engine {
class Application;
class GLContext;
} // namespace engine

union SDL_Event;

namespace host {

class StartupTiming;
class WindowGLView;

// The desktop application shell: the SDL window and its GLES2 context behind the engine's platform view,
// the event loop and the frame loop at the director's animation interval.
//
// The mouse is touch 0 and Escape the Back key; minimising the window pauses the application and sends it
// to the background, restoring it brings it back and resumes it; closing the window sends it to the
// background (its save point) and quits through the NativeService.
class DesktopHost {
public:
    // With a timing (not owned; it must outlive run()), every drawn frame is reported to it and, with
    // --timing, its figures are logged when run() ends.
    explicit DesktopHost(HostOptions options, StartupTiming* timing = nullptr);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs the application until the window closes or the frame count is reached. The exit status:
    // 0, or 1 when the window, the launch or the screenshot fails.
    int run(engine::Application& application);

private:
    void handleEvent(const SDL_Event& event, engine::Application& application);
    void feedScriptedEvents(engine::Application& application);
    void touch(int phase, float windowX, float windowY);
    void cancelMouseTouch();
    void enterBackground(engine::Application& application);
    void enterForeground(engine::Application& application);
    void closeWindow(engine::Application& application);
    // Lets the NativeService minimise, measure, turn and fix the window.
    void connectWindowToNativeService();
    WindowGLView* currentView() const;

    HostOptions _options;
    StartupTiming* _timing = nullptr; // not owned
    std::unique_ptr<engine::GLContext> _context;
    EventScript _script;
    bool _quit = false;
    bool _background = false;
    bool _mouseDown = false;
    bool _screenshotFailed = false;
    double _clockSeconds = 0.0;
};

} // namespace host
