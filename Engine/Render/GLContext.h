#pragma once

#include "Engine/Base/Size.h"
#include "Engine/Scene/GLView.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An SDL window with a GLES2 context current on the calling thread and the GLES2 renderer installed on
// it. The Host makes a visible one; render tests make a hidden one (with SDL_VIDEODRIVER=offscreen there is
// no display at all). Destroying it returns the engine to the null renderer first.
class GLContext {
public:
    struct Options {
        std::string title = "engine";
        int width = 64;
        int height = 64;
        bool visible = false;
        bool resizable = false;
        GLContextAttributes attributes;
    };

    // Null, with the reason in `error`, when the video system, the window or the context cannot be made.
    static std::unique_ptr<GLContext> create(const Options& options, std::string* error = nullptr);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Hides the window and keeps the context until the process ends. The desktop program ends this way:
    // Mesa's software driver leaves a few allocations behind when a context is destroyed, which the
    // sanitizer build would report as leaks of the program.
    static void keepUntilExit(std::unique_ptr<GLContext> context);

    SDL_Window* getWindow() const { return _window; }
    // The size of the window's framebuffer in pixels.
    Size getDrawableSize() const;
    // Presents the frame. On a surface that is never shown (the offscreen video driver) the frame is also
    // finished: nothing else waits for it there, and a software driver would queue frames without end.
    void swapBuffers();
    // Synchronises presentation with the display refresh when possible.
    void setSwapInterval(int interval);

private:
    GLContext() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _finishEveryFrame = false;
};

} // namespace engine
