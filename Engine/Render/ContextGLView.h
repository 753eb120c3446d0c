#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Scene/GLView.h"

#include <string>

namespace engine {

class Image;

// A platform view with a graphics context behind it: each frame draws into the window's framebuffer, the
// design resolution laid over the view-port, and the scissor box reaches the renderer. The Host's window
// view derives from it and presents the frame; tests use it directly on their hidden context.
class ContextGLView : public GLView {
public:
    // A new autoreleased view of the frame size in pixels.
    static ContextGLView* create(const std::string& viewName, const Size& frameSize);

    bool isOpenGLReady() const override;
    // Clears the whole framebuffer and makes the view-port, in design points, the target of the frame.
    void beginFrame() override;
    // Ends the frame and waits until it is drawn: nothing presents a frame of this view, and a software
    // driver would otherwise queue frame after frame, with their textures, in memory.
    void endFrame() override;

    void setScissorEnabled(bool enabled) override;
    bool isScissorEnabled() const override;
    void setScissorInPoints(float x, float y, float width, float height) override;
    Rect getScissorRect() const override;

    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    // The frame as drawn so far, opaque, rows top first, as an image of the frame size. False headless.
    bool readFramePixels(Image& image) const;

    // Points of the design resolution to pixels of the framebuffer, and back.
    Rect pointsToPixels(const Rect& points) const;
    Rect pixelsToPoints(const Rect& pixels) const;

protected:
    ContextGLView(const std::string& viewName, const Size& frameSize);
    // Ends the frame's drawing without waiting for it, for a view that presents the frame itself.
    void endDrawing();

private:
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace engine
