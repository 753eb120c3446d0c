/*
 * Sends scissor changes into the queue being recorded, or straight to the renderer when there is
 * none, and remembers the last values set for queries made during recording.
 */
#include "Engine/Render/Scissor.h"

#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Renderer.h"

namespace engine {

namespace {

struct Recorded {
    bool enabled = false;
    Rect box;
    float globalZOrder = 0.0f;
};

Recorded& recorded() {
    static Recorded value;
    return value;
}

} // namespace

void Scissor::setEnabled(bool enabled) {
    recorded().enabled = enabled;
    if (RenderQueue* queue = RenderPass::getRecordingQueue()) {
        // The value is captured by copy, so later calls do not alter a command already recorded.
        RenderPass::addCommand(*queue, recorded().globalZOrder,
                               [enabled] { Renderer::getInstance()->setScissorEnabled(enabled); });
        return;
    }
    Renderer::getInstance()->setScissorEnabled(enabled);
}

bool Scissor::isEnabled() {
    // While recording, the renderer still holds the state from before the queued commands, so the
    // remembered value answers instead.
    return RenderPass::getRecordingQueue() ? recorded().enabled : Renderer::getInstance()->isScissorEnabled();
}

void Scissor::setBox(const Rect& boxInPixels) {
    recorded().box = boxInPixels;
    if (RenderQueue* queue = RenderPass::getRecordingQueue()) {
        RenderPass::addCommand(*queue, recorded().globalZOrder,
                               [boxInPixels] { Renderer::getInstance()->setScissorBox(boxInPixels); });
        return;
    }
    Renderer::getInstance()->setScissorBox(boxInPixels);
}

Rect Scissor::getBox() {
    return RenderPass::getRecordingQueue() ? recorded().box : Renderer::getInstance()->getScissorBox();
}

void Scissor::setRecordingGlobalZOrder(float globalZOrder) {
    recorded().globalZOrder = globalZOrder;
}

} // namespace engine
