#include "Engine/Render/RenderPass.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/RenderQueue.h"

#include <limits>
#include <vector>

namespace engine {

namespace {

struct PassState {
    RenderQueue* frameQueue = nullptr;
    bool frameRecording = false;
    bool frameMarked = false;
    std::vector<RenderQueue*> passes;
    int executing = 0;
};

PassState& state() {
    static PassState value;
    return value;
}

} // namespace

RenderQueue* RenderPass::getRecordingQueue() {
    PassState& s = state();
    if (s.executing > 0) {
        return nullptr;
    }
    if (!s.passes.empty()) {
        return s.passes.back();
    }
    if (s.frameQueue && s.frameRecording) {
        // Before the first drawable has queued anything, a command that runs and a node that is visited
        // look alike; a running frame has taken its commands out of the queue, so an empty queue without
        // the frame's mark is taken for one.
        if (s.frameMarked || !s.frameQueue->empty()) {
            return s.frameQueue;
        }
    }
    return nullptr;
}

void RenderPass::addCommand(RenderQueue& queue, float globalZOrder, std::function<void()> command,
                            const void* source) {
    PassState& s = state();
    if (&queue == s.frameQueue && s.frameRecording && !s.frameMarked && s.executing == 0) {
        s.frameMarked = true;
        // Runs first of all the frame's commands: from here on the frame's calls take effect at once.
        queue.addCommand(std::numeric_limits<float>::lowest(), [] { state().frameRecording = false; });
    }
    queue.addCommand(globalZOrder, std::move(command), source);
}

void RenderPass::beginFrame(RenderQueue& frameQueue) {
    PassState& s = state();
    s.frameQueue = &frameQueue;
    s.frameRecording = true;
    s.frameMarked = false;
}

void RenderPass::endFrame() {
    PassState& s = state();
    s.frameQueue = nullptr;
    s.frameRecording = false;
    s.frameMarked = false;
}

void RenderPass::push(RenderQueue& queue) {
    state().passes.push_back(&queue);
}

void RenderPass::pop() {
    PassState& s = state();
    if (s.passes.empty()) {
        log("RenderPass: pop without a pass ignored");
        return;
    }
    s.passes.pop_back();
}

void RenderPass::execute(RenderQueue& queue) {
    PassState& s = state();
    ++s.executing;
    queue.execute();
    --s.executing;
}

} // namespace engine
