#pragma once

#include "Engine/Render/ContextGLView.h"

#include <functional>
#include <string>

namespace engine {
class GLContext;
}

namespace host {

// The platform view of the desktop window: draws into the window's framebuffer and presents every frame.
// It can save one chosen frame as a PNG file before presenting it.
class WindowGLView : public engine::ContextGLView {
public:
    // A new autoreleased view on the window of the context, which must outlive the view; the window takes
    // the view's name as its title.
    static WindowGLView* create(const std::string& viewName, engine::GLContext& context);

    void endFrame() override;
    void end() override { _ended = true; }
    bool isEnded() const { return _ended; }

    // After the frame with this number (counting from 1) is drawn, it is saved as PNG; `done` learns
    // whether that worked.
    void requestScreenshot(const std::string& path, unsigned frameNumber,
                           std::function<void(bool saved)> done);
    unsigned getFramesPresented() const { return _framesPresented; }

private:
    WindowGLView(const std::string& viewName, engine::GLContext& context);

    engine::GLContext& _context; // not owned: the Host keeps the window until the view is gone
    std::string _screenshotPath;
    unsigned _screenshotFrame = 0;
    std::function<void(bool)> _screenshotDone;
    unsigned _framesPresented = 0;
    bool _ended = false;
};

} // namespace host
