/*
 * Drives one application from launch to exit: run() opens the window, lets the application start,
 * then repeats a cycle of polling SDL events, stepping the director, feeding scripted input and
 * sleeping. Mouse, keyboard and script all end in the same few helpers, so a scripted touch or
 * minimise takes the path a real one does. The GL context is the shared root: the view factory,
 * the touch conversion and the window controls handed to NativeService all reach through it, so it
 * has to exist before they are used. The _background and _mouseDown flags keep paired calls paired
 * when events repeat or overlap.
 */
#include "Host/DesktopHost.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventKeyboard.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/GLView.h"
#include "Host/JavaClasses/NativeMethods.h"
#include "Host/JavaClasses/NativeService.h"
#include "Host/StartupTiming.h"
#include "Host/WindowGLView.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace host {

namespace {

// Unscoped so that the values convert to the int that touch() takes; the header then needs no
// knowledge of this enum.
enum TouchPhase { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED };

constexpr const char* DEFAULT_TITLE = "Tresko";

} // namespace

DesktopHost::DesktopHost(HostOptions options, StartupTiming* timing)
    : _options(std::move(options)), _timing(timing) {}

DesktopHost::~DesktopHost() {
    // The controls hold lambdas that capture this object and its SDL window, and the view factory
    // holds another that captures this object. Both are cleared first so that neither can be
    // called once the host is gone.
    NativeService::setWindow({});
    // The view draws on the window: it goes first. The window then only disappears; its context stays
    // until the process ends (see GLContext::keepUntilExit).
    engine::GLView::setFactory({});
    engine::Director::getInstance()->setOpenGLView(nullptr);
    engine::GLContext::keepUntilExit(std::move(_context));
}

// Null when the director has no view or has one of another class, so callers test the result
// before using it.
WindowGLView* DesktopHost::currentView() const {
    return dynamic_cast<WindowGLView*>(engine::Director::getInstance()->getOpenGLView());
}

int DesktopHost::run(engine::Application& application) {
    // Set before the application gets its first call, so that whatever it loads at launch already
    // comes from the chosen folder.
    if (!_options.dataDirectory.empty()) {
        engine::DataFolder::setOverride(_options.dataDirectory);
    }
    if (!_options.eventsPath.empty() && !_script.loadFile(_options.eventsPath)) {
        std::fprintf(stderr, "tresko: cannot read the event script %s\n", _options.eventsPath.c_str());
        return 1;
    }

    // Has to come before getGLContextAttrs() below: attributes the application sets later would
    // miss the creation of the context.
    application.initGLContextAttrs();
    engine::GLContext::Options window;
    window.title = DEFAULT_TITLE;
    window.width = _options.windowWidth;
    window.height = _options.windowHeight;
    // A screenshot run keeps its window hidden.
    window.visible = _options.screenshotPath.empty();
    window.resizable = true;
    window.attributes = engine::GLView::getGLContextAttrs();
    std::string error;
    _context = engine::GLContext::create(window, &error);
    if (!_context) {
        std::fprintf(stderr, "tresko: no window: %s\n", error.c_str());
        return 1;
    }
    engine::Screen::readFromDisplay();
    connectWindowToNativeService();
    // The lambda dereferences _context when a view is made, not now, so the context must stay in
    // place for as long as the factory is set.
    engine::GLView::setFactory([this](const std::string& title) -> engine::GLView* {
        return WindowGLView::create(title, *_context);
    });

    if (!application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "tresko: the application did not launch\n");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    // The application may have made its own view while launching; one is created here only if it
    // did not.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(engine::GLView::createWithTitle(DEFAULT_TITLE));
    }
    if (WindowGLView* view = currentView(); view && !_options.screenshotPath.empty()) {
        // The callback can only report a save that was tried. If the run stops before the
        // requested frame, _screenshotFailed stays false, which is why the presented frames are
        // counted again at the end.
        view->requestScreenshot(_options.screenshotPath, unsigned(_options.frames),
                                [this](bool saved) { _screenshotFailed = !saved; });
    }

    // A window left alone shows its last frame; a screenshot run counts every frame it presents.
    director->setRedrawsOnlyOnChange(_options.screenshotPath.empty());
    // With a fixed step each pass advances by exactly the animation interval and skips the sleep
    // below, so results do not depend on the speed of the machine. At an interval of 1/60 s, 120
    // passes put the script clock at 2 s.
    const bool fixedStep = _options.usesFixedTimeStep();
    Uint64 previous = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    int frames = 0;
    while (!_quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handleEvent(event, application);
        }
        if (_quit) {
            break;
        }
        // The floor of 1 ms keeps time moving in a fixed-step run even if the director's interval
        // is 0.
        const double interval = std::max(0.001, double(director->getAnimationInterval()));
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = fixedStep ? interval : double(now - previous) / ticksPerSecond;
        previous = now;
        // A long stall (a debugger, a suspended laptop) must not turn into one huge step of the game.
        const unsigned drawnBefore = director->getDrawnFrames();
        // Only the director's step is capped. After a stall of 3 s in real time the game advances
        // 0.25 s while the script clock below advances the full 3 s.
        director->mainLoop(static_cast<float>(std::min(dt, 0.25)));
        // A pass may draw nothing when redraws happen only on change, so the counter is compared
        // to report real frames only. The frame limit, in contrast, counts passes of the loop.
        if (_timing && director->getDrawnFrames() != drawnBefore) {
            _timing->frameDrawn(director->getScenesRun());
        }
        _clockSeconds += dt;
        ++frames;
        // Scripted input comes after the frame that reaches its time, as a person's would: the first
        // frame has put the scene on screen.
        feedScriptedEvents(application);
        // Checked after the scripted input, so events due at the last frame are still delivered. A
        // frame option of 0 means no limit.
        if (_quit || director->isEnded() || (_options.frames > 0 && frames >= _options.frames)) {
            break;
        }
        if (!fixedStep) {
            // Measured from the start of this step, so drawing and scripted input are taken off
            // the wait. With an interval of 16.6 ms and 4.2 ms spent, 12.4 ms remain and the cast
            // asks SDL for 12.
            double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < interval) {
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
    }
    // Closing the window (or the end of a test run) saves like going to the background does.
    enterBackground(application);
    if (_timing && _options.timing) {
        engine::logLine(_timing->report());
    }
    if (_screenshotFailed) {
        return 1;
    }
    if (!_options.screenshotPath.empty()) {
        WindowGLView* view = currentView();
        if (!view || view->getFramesPresented() < unsigned(_options.frames)) {
            std::fprintf(stderr, "tresko: no frame was drawn for the screenshot\n");
            return 1;
        }
    }
    return 0;
}

void DesktopHost::touch(int phase, float windowX, float windowY) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view || !_context) {
        return;
    }
    // Mouse positions are in window units; the view works in framebuffer pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_context->getWindow(), &windowWidth, &windowHeight);
    engine::Size drawable = _context->getDrawableSize();
    // In an 800-unit window with a 1600-pixel drawable, x = 100 becomes 200. A window size of 0
    // would divide by zero, so the coordinate then passes unchanged. Scripted touches come through
    // here too and are therefore written in window units.
    float x = windowWidth > 0 ? windowX * drawable.width / float(windowWidth) : windowX;
    float y = windowHeight > 0 ? windowY * drawable.height / float(windowHeight) : windowY;
    // The view takes parallel arrays of touches; the single touch here always has id 0, which ties
    // its moves and its end to its beginning.
    const int ids[1] = {0};
    const float xs[1] = {x};
    const float ys[1] = {y};
    switch (phase) {
    case TOUCH_BEGAN:
        view->handleTouchesBegin(1, ids, xs, ys);
        break;
    case TOUCH_MOVED:
        view->handleTouchesMove(1, ids, xs, ys);
        break;
    default:
        view->handleTouchesEnd(1, ids, xs, ys);
        break;
    }
}

void DesktopHost::cancelMouseTouch() {
    if (_mouseDown) {
        // Clearing the flag makes handleEvent ignore the later motion and button release, so a
        // cancelled touch gets no end after its cancel.
        _mouseDown = false;
        SDL_CaptureMouse(SDL_FALSE);
        engine::InputInjector::cancelAllTouches();
    }
}

// As the platform's shell does: the Java side's pause, then the engine's background callback; back in
// the foreground, the engine's callback, then the Java side's resume.
void DesktopHost::enterBackground(engine::Application& application) {
    // The flag lets each trip to the background happen once: a window that is minimised and then
    // closed is not paused and saved a second time, and the call after the main loop does nothing
    // if closeWindow() already got here.
    if (!_background) {
        _background = true;
        // Without a Java environment on this thread only the Java side's call is skipped; the
        // engine's callback still runs.
        if (engine::JavaEnv* env = javaEnvOfThisThread()) {
            Java_com_quillkit_util_NativeService_nativePauseApp(env, nullptr);
        }
        application.applicationDidEnterBackground();
    }
}

void DesktopHost::enterForeground(engine::Application& application) {
    if (_background) {
        _background = false;
        application.applicationWillEnterForeground();
        if (engine::JavaEnv* env = javaEnvOfThisThread()) {
            Java_com_quillkit_util_NativeService_nativeResumeApp(env, nullptr);
        }
    }
}

// Closing the window saves as going to the background does, then quits as the app's own quit does: the
// next frame takes the scenes down and ends the loop.
void DesktopHost::closeWindow(engine::Application& application) {
    // The touch is cancelled while the application is still in the foreground, before it is
    // paused.
    cancelMouseTouch();
    enterBackground(application);
    NativeService::quitApp();
}

void DesktopHost::connectWindowToNativeService() {
    SDL_Window* window = _context->getWindow();
    NativeService::Window controls;
    controls.minimize = [window] { SDL_MinimizeWindow(window); };
    controls.size = [this]() -> std::optional<std::pair<int, int>> {
        const engine::Size drawable = _context->getDrawableSize();
        return std::make_pair(int(drawable.width), int(drawable.height));
    };
    controls.resize = [this, window](int width, int height) {
        // The service speaks drawable pixels, the window its own units.
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        const engine::Size drawable = _context->getDrawableSize();
        // The ratio of the widths serves both axes. With a window 800 units wide and a drawable of
        // 1600 pixels the scale is 0.5, so a request for 1000 by 600 pixels sets 500 by 300 units.
        // The lower limit of 1 keeps rounding from giving SDL an empty size.
        const float scale = drawable.width > 0.0f ? float(windowWidth) / drawable.width : 1.0f;
        SDL_SetWindowSize(window, std::max(1, int(float(width) * scale)),
                          std::max(1, int(float(height) * scale)));
    };
    controls.setResizable = [window](bool resizable) {
        SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
    };
    NativeService::setWindow(std::move(controls));
    // Reports the starting size at once, so the service need not wait for a first resize event.
    const engine::Size drawable = _context->getDrawableSize();
    NativeService::onWindowResized(int(drawable.width), int(drawable.height));
}

void DesktopHost::handleEvent(const SDL_Event& event, engine::Application& application) {
    // Any event may uncover, resize or change the window: the next frame is drawn.
    engine::Director::getInstance()->requestRedraw();
    switch (event.type) {
    case SDL_QUIT:
        closeWindow(application);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the button counts as held is ignored, so touch 0 cannot begin
        // twice.
        if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
            _mouseDown = true;
            // A drag that leaves the window still ends where the button comes up.
            SDL_CaptureMouse(SDL_TRUE);
            touch(TOUCH_BEGAN, float(event.button.x), float(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (_mouseDown) {
            touch(TOUCH_MOVED, float(event.motion.x), float(event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            SDL_CaptureMouse(SDL_FALSE);
            touch(TOUCH_ENDED, float(event.button.x), float(event.button.y));
        }
        break;
    case SDL_KEYDOWN:
        // Holding Escape makes the system repeat the key; only the first press is passed on, to
        // match the single release.
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
            engine::InputInjector::keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
        }
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE) {
            engine::InputInjector::keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            cancelMouseTouch();
            enterBackground(application);
            break;
        // Losing focus ends a drag but leaves the application running in the foreground; only
        // minimising or closing sends it to the background.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelMouseTouch();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground(application);
            break;
        // SDL sends this for resizes by the user and by code alike, so a resize asked for through
        // NativeService also arrives here. The view gets the new size before the application is
        // told, so its callback can already rely on it.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            engine::Size drawable = _context->getDrawableSize();
            if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
                view->setFrameSize(drawable.width, drawable.height);
            }
            application.applicationScreenSizeChanged(int(drawable.width), int(drawable.height));
            NativeService::onWindowResized(int(drawable.width), int(drawable.height));
            break;
        }
        // SDL also sends SDL_QUIT when the last window closes, so closeWindow() may run twice for
        // one click; the _background flag keeps the application from being saved twice.
        case SDL_WINDOWEVENT_CLOSE:
            closeWindow(application);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void DesktopHost::feedScriptedEvents(engine::Application& application) {
    for (const EventScript::Event& event : _script.takeDue(_clockSeconds)) {
        switch (event.kind) {
        case EventScript::Kind::TouchDown:
            touch(TOUCH_BEGAN, event.x, event.y);
            break;
        case EventScript::Kind::TouchMove:
            touch(TOUCH_MOVED, event.x, event.y);
            break;
        case EventScript::Kind::TouchUp:
            touch(TOUCH_ENDED, event.x, event.y);
            break;
        case EventScript::Kind::Key: {
            // Any scripted key other than Back is sent as Menu. Press and release follow each
            // other in the same pass, so a script cannot hold a key.
            auto code = event.key == EventScript::Key::Back ? engine::EventKeyboard::KeyCode::KEY_BACK
                                                            : engine::EventKeyboard::KeyCode::KEY_MENU;
            engine::InputInjector::keyPressed(code);
            engine::InputInjector::keyReleased(code);
            break;
        }
        case EventScript::Kind::Quit:
            closeWindow(application);
            break;
        case EventScript::Kind::Minimize:
        case EventScript::Kind::Restore: {
            // The same window event a person's click on the title bar makes.
            SDL_Event window{};
            window.type = SDL_WINDOWEVENT;
            window.window.event = event.kind == EventScript::Kind::Minimize ? SDL_WINDOWEVENT_MINIMIZED
                                                                            : SDL_WINDOWEVENT_RESTORED;
            handleEvent(window, application);
            break;
        }
        }
    }
}

} // namespace host
