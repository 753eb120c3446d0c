#include "Support/GLTestContext.h"

#include "Engine/Render/GLContext.h"
#include "Engine/Render/Renderer.h"

#include <memory>

namespace testing_support {

namespace {

struct State {
    bool tried = false;
    std::unique_ptr<engine::GLContext> context;
    std::string reason;
};

// Never destroyed: the context lives until the process ends, so the GL driver stays loaded while the
// leak checker looks at what it allocated.
State& state() {
    static State* value = new State();
    return *value;
}

} // namespace

bool GLTestContext::isAvailable() {
    State& current = state();
    if (!current.tried) {
        current.tried = true;
        engine::GLContext::Options options;
        options.title = "render tests";
        options.width = 64;
        options.height = 64;
        current.context = engine::GLContext::create(options, &current.reason);
    }
    if (current.context && !engine::Renderer::getInstance()->isGLReady()) {
        reinstall();
    }
    return current.context != nullptr;
}

const std::string& GLTestContext::getUnavailableReason() {
    return state().reason;
}

void GLTestContext::reinstall() {
    if (state().context) {
        engine::Renderer::installGLES2();
    }
}

} // namespace testing_support
