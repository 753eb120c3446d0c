#include "Engine/Render/GLContext.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ADDRESS_SANITIZER 1
#endif

#ifdef ENGINE_ADDRESS_SANITIZER
// Sanitizer builds of every program that makes a GL context: Mesa's drivers keep dynamic thread-local
// storage that the leak checker cannot walk (it crashes at exit while scanning it), so the checker does
// not follow __tls_get_addr. ASAN_OPTIONS given at run time still come on top of this.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace engine {

namespace {

// A software GL driver allocates and frees frame-sized buffers every frame. With the allocator's default
// policy each one is mapped and unmapped, or the heap is trimmed below it and grown again, so every frame
// pays for fresh zeroed pages. Buffers up to a large frame's size stay in the heap, and the heap keeps its
// top, which holds no more memory than the largest frame already needed.
void keepFrameBuffersInTheHeap() {
    static const bool applied = [] {
        mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)applied;
}

// Mesa's software rasteriser starts a thread per core by default. The renderer draws again only what
// changed, so most frames shade a few per cent of a phone-sized window and a whole one takes well under
// the frame: rasterising on the drawing thread itself costs less CPU than waking helpers, and it keeps
// memory flat, where the threads' scene pools grew with every match. The caller's own setting, if any,
// stays.
void limitSoftwareRasteriserThreads() {
    setenv("LP_NUM_THREADS", "0", 0);
}

} // namespace

std::unique_ptr<GLContext> GLContext::create(const Options& options, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<GLContext> {
        if (error) {
            *error = reason;
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("no video system: ") + SDL_GetError());
    }
    std::unique_ptr<GLContext> context(new GLContext());
    keepFrameBuffersInTheHeap();
    limitSoftwareRasteriserThreads();
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, options.attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, options.attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, options.attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, options.attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    context->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!context->_window) {
        return fail(std::string("no window: ") + SDL_GetError());
    }
    context->_context = SDL_GL_CreateContext(context->_window);
    if (!context->_context) {
        return fail(std::string("no GLES2 context: ") + SDL_GetError());
    }
    if (SDL_GL_MakeCurrent(context->_window, context->_context) != 0) {
        return fail(std::string("the GLES2 context cannot be made current: ") + SDL_GetError());
    }
    if (!Renderer::installGLES2()) {
        return fail("the GLES2 renderer cannot run on this context");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    context->_finishEveryFrame = driver && std::strcmp(driver, "offscreen") == 0;
    return context;
}

GLContext::~GLContext() {
    if (_context) {
        Renderer::installNull();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    // The video system, and with it the GL driver, stays loaded until the process ends: a later window
    // reuses it instead of loading the driver again.
}

void GLContext::keepUntilExit(std::unique_ptr<GLContext> context) {
    if (!context) {
        return;
    }
    SDL_HideWindow(context->_window);
    // Reachable until the end, never destroyed.
    static std::vector<GLContext*>* kept = new std::vector<GLContext*>();
    kept->push_back(context.release());
}

Size GLContext::getDrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return Size(float(width), float(height));
}

void GLContext::swapBuffers() {
    Renderer* renderer = Renderer::getInstance();
    renderer->flush();
    SDL_GL_SwapWindow(_window);
    if (_finishEveryFrame) {
        renderer->finish();
    }
}

void GLContext::setSwapInterval(int interval) {
    if (SDL_GL_SetSwapInterval(interval) != 0) {
        log("GLContext: swap interval %d not available: %s", interval, SDL_GetError());
    }
}

} // namespace engine
