#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    EXACT_FIT,    // stretch both axes
    NO_BORDER,    // one scale, the larger one; the design is cropped
    SHOW_ALL,     // one scale, the smaller one; the whole design is visible, letterboxed
    FIXED_HEIGHT, // the height is kept; the design width follows the frame
    FIXED_WIDTH,  // the width is kept; the design height follows the frame
    UNKNOWN,
};

// The platform view: a frame in pixels, the design resolution in points laid over it, the scissor box and
// the entry point of touches in window pixels.
//
// The base class is the headless view: it has a frame size and no graphics context, and its frame hooks
// do nothing. The Host installs a factory (setFactory) that makes a subclass standing for a real window;
// that subclass overrides isOpenGLReady, beginFrame, endFrame and the scissor calls.
class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& viewName)>;

    // A new view, autoreleased: the installed factory's, else a headless view of the default frame size.
    static GLView* createWithTitle(const std::string& viewName);
    // A new headless view, autoreleased.
    static GLView* createHeadless(const std::string& viewName, const Size& frameSize);
    // Installs the factory behind createWithTitle; an empty function restores the headless default.
    // The factory returns a new autoreleased view, or null when it cannot make one (then a headless view
    // is made and a line is logged).
    static void setFactory(Factory factory);
    static const Size DEFAULT_FRAME_SIZE;

    // What the application asked for in its initGLContextAttrs; the window is made with these.
    static void setGLContextAttrs(const GLContextAttributes& attributes);
    static GLContextAttributes getGLContextAttrs();

    const std::string& getViewName() const { return _viewName; }

    // True when a graphics context stands behind the view.
    virtual bool isOpenGLReady() const { return false; }
    // Called by the director around each frame's drawing; a windowed view clears and presents here.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Called when the director ends; a windowed view closes its window.
    virtual void end() {}

    // The frame (window drawing area) in pixels.
    virtual const Size& getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design resolution in points (after FIXED_* policies adjusted it to the frame).
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The part of the frame, in pixels, the design resolution is drawn into.
    const Rect& getViewPortRect() const { return _viewPortRect; }
    // The part of the design resolution that is on screen, in points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;

    // Pixels per point of drawing (textures); 1 unless the application says otherwise.
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(float factor);

    // The scissor box in points. The headless view keeps the state so that clipping code can be checked.
    virtual void setScissorEnabled(bool enabled) { _scissorEnabled = enabled; }
    virtual bool isScissorEnabled() const { return _scissorEnabled; }
    virtual void setScissorInPoints(float x, float y, float width, float height);
    virtual Rect getScissorRect() const { return _scissorRect; }

    // Touches in window pixels (y down), as the window reports them. Each is converted to points and
    // handed to the director's event dispatcher.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // The design-space point (y down) of a window pixel.
    Vec2 convertFramePixelToPoint(float x, float y) const;

protected:
    GLView(const std::string& viewName, const Size& frameSize);
    void updateDesignResolution();

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);

    std::string _viewName;
    Size _frameSize;
    Size _designResolutionSize;
    Size _requestedDesignSize;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPortRect;
    float _contentScaleFactor = 1.0f;
    bool _scissorEnabled = false;
    Rect _scissorRect;
};

} // namespace engine
