/*
 * Queues scissor changes as commands that run later, when the queue is drawn, not during the
 * visit. Each begin pushes the view's current scissor state on one shared stack and each end pops
 * it, so the calls must come in matching pairs with the node's drawing queued between them.
 */
#include "Engine/Scene/UI/ScissorClip.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/RenderQueue.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct SavedScissor {
    bool enabled = false;
    Rect rect;
};

// Commands run on the main thread in queue order, so one stack serves every nesting.
std::vector<SavedScissor>& savedScissors() {
    static std::vector<SavedScissor> stack;
    return stack;
}

// Boxes that do not overlap give a zero size, not a negative one: spans 0 to 50 and 80 to 150 give
// a start of 80 and a width of max(0, 50 - 80) = 0.
Rect intersection(const Rect& a, const Rect& b) {
    float minX = std::max(a.getMinX(), b.getMinX());
    float minY = std::max(a.getMinY(), b.getMinY());
    float maxX = std::min(a.getMaxX(), b.getMaxX());
    float maxY = std::min(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

} // namespace

void ScissorClip::begin(RenderQueue& queue, float globalZOrder, const Rect& worldRect) {
    // The rectangle is copied into the command because the caller's may be gone by the time it
    // runs.
    queue.addCommand(globalZOrder, [worldRect] {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (!view) {
            // The placeholder keeps the stack in step with the pop in end().
            savedScissors().push_back(SavedScissor());
            return;
        }
        SavedScissor saved{view->isScissorEnabled(), view->getScissorRect()};
        savedScissors().push_back(saved);
        Rect box = saved.enabled ? intersection(saved.rect, worldRect) : worldRect;
        view->setScissorEnabled(true);
        view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
    });
}

void ScissorClip::end(RenderQueue& queue, float globalZOrder) {
    queue.addCommand(globalZOrder, [] {
        if (savedScissors().empty()) {
            return;
        }
        SavedScissor saved = savedScissors().back();
        savedScissors().pop_back();
        GLView* view = Director::getInstance()->getOpenGLView();
        if (!view) {
            return;
        }
        if (saved.enabled) {
            view->setScissorInPoints(saved.rect.origin.x, saved.rect.origin.y, saved.rect.size.width,
                                     saved.rect.size.height);
        }
        view->setScissorEnabled(saved.enabled);
    });
}

void ScissorClip::visitClipped(Node& node, RenderQueue& queue, const AffineTransform& parentTransform,
                               std::uint32_t parentFlags) {
    AffineTransform world = parentTransform * node.getNodeToParentTransform();
    begin(queue, node.getGlobalZOrder(), world.applyToRect(Rect(Vec2::ZERO, node.getContentSize())));
    // The qualified call skips the node's own visit override, which could call visitClipped again
    // without end.
    node.Node::visit(queue, parentTransform, parentFlags);
    end(queue, node.getGlobalZOrder());
}

} // namespace engine
