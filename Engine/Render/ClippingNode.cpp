/*
 * Clips by giving each nesting level its own bit of the stencil buffer. visit() only queues work:
 * beginStencil, the stencil's own commands, beginContent, the children's commands, then endClip.
 * The three steps share one Clip, in which the first saves the renderer state that the other two
 * put back. The enter and exit overrides pass the scene life cycle on to the stencil, which is not
 * a child and so is not reached through the child list.
 */
#include "Engine/Render/ClippingNode.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Renderer.h"

#include <memory>

namespace engine {

namespace {

// What one clipping changes while its commands run, to be put back when its children are drawn.
struct Clip {
    // Set when the depth limit is reached. The saved state below then holds only defaults, so the
    // later steps must not restore from it.
    bool skipped = false;
    int depth = 0;
    StencilState previousStencil;
    bool previousColorMask = true;
    float previousAlphaThreshold = 1.0f;
};

// Runs when the queue is executed, so the depth it reads is that of the clippings open at that
// moment, not at visit time.
void beginStencil(Clip& clip, float alphaThreshold, bool inverted) {
    Renderer* renderer = Renderer::getInstance();
    clip.depth = renderer->getStencilDepth();
    if (clip.depth >= ClippingNode::MAX_DEPTH) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            log("ClippingNode: more than %d nested clipping nodes; the inner ones do not clip",
                ClippingNode::MAX_DEPTH);
        }
        clip.skipped = true;
        return;
    }
    clip.previousStencil = renderer->getStencilState();
    clip.previousColorMask = renderer->isColorMaskEnabled();
    clip.previousAlphaThreshold = renderer->getAlphaThreshold();
    // Stays raised until endClip, so a clipping nested in the content, or in the stencil itself,
    // takes the next bit.
    renderer->setStencilDepth(clip.depth + 1);
    // At depth 2, bit is 4 and outer is 3, the bits of the two enclosing clippings.
    const unsigned bit = 1u << clip.depth;
    const unsigned outer = bit - 1u;

    // This clipping's own bit starts cleared (set, when inverted) over the whole target.
    StencilState clear;
    clear.enabled = true;
    clear.writeMask = bit;
    renderer->setStencilState(clear);
    // The write mask confines the clear to this one bit, so the enclosing clippings' bits survive
    // although the value is 0xff or 0.
    renderer->clear(CLEAR_STENCIL, Color4F(), 1.0f, inverted ? 0xff : 0);

    // The stencil's pixels inside every enclosing clipping set the bit (clear it, when inverted).
    StencilState write;
    write.enabled = true;
    // The outermost clipping has no outer bits to compare, so each stencil pixel passes.
    write.function = outer ? StencilFunction::EQUAL : StencilFunction::ALWAYS;
    // One reference serves both test and write, kept apart by the masks. At depth 2 it is 7: the
    // test compares only the low 3, and REPLACE stores only the 4. Inverted it is 3, so the same
    // test passes and the 4 is cleared.
    write.reference = static_cast<int>(outer | (inverted ? 0u : bit));
    write.readMask = outer;
    write.writeMask = bit;
    write.pass = StencilOperation::REPLACE;
    renderer->setStencilState(write);
    renderer->setColorMask(false);
    renderer->setAlphaThreshold(alphaThreshold);
}

void beginContent(const Clip& clip) {
    if (clip.skipped) {
        return;
    }
    Renderer* renderer = Renderer::getInstance();
    renderer->setColorMask(clip.previousColorMask);
    renderer->setAlphaThreshold(clip.previousAlphaThreshold);
    // Content needs its own bit and all outer ones: at depth 2 the mask is 7. The same test serves
    // inverted clipping, since beginStencil already inverted the bit.
    const unsigned mask = (1u << (clip.depth + 1)) - 1u;
    StencilState test;
    test.enabled = true;
    test.function = StencilFunction::EQUAL;
    test.reference = static_cast<int>(mask);
    test.readMask = mask;
    // Content is tested against the stencil but must not change it while later children still
    // depend on it.
    test.writeMask = 0;
    renderer->setStencilState(test);
}

// Restores the enclosing clipping's test and frees this level's bit for the next sibling.
void endClip(const Clip& clip) {
    if (clip.skipped) {
        return;
    }
    Renderer* renderer = Renderer::getInstance();
    renderer->setStencilState(clip.previousStencil);
    renderer->setStencilDepth(clip.depth);
}

} // namespace

ClippingNode* ClippingNode::create() {
    return initAutoreleased(new ClippingNode(), [](ClippingNode& node) { return node.init(); });
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return initAutoreleased(new ClippingNode(), [&](ClippingNode& node) { return node.init(stencil); });
}

ClippingNode::~ClippingNode() {
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExit();
    }
    releaseAndClear(_stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    _alphaThreshold = 1.0f;
    _inverted = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) {
        return;
    }
    // The exit calls come before the swap, while the old stencil is still retained. A stencil set
    // on a running node is entered at once, as onEnter has already passed.
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    assignRetained(_stencil, stencil);
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) {
        _stencil->onEnterTransitionDidFinish();
    }
}

// On the way out the stencil goes before the node, the reverse of entering.
void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) {
        _stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::visit(RenderQueue& queue, const AffineTransform& parentTransform,
                         std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    if (!_stencil || !_stencil->isVisible()) {
        // Nothing to clip with: an inverted clipping shows everything, a plain one nothing.
        if (_inverted) {
            Node::visit(queue, parentTransform, parentFlags);
        }
        return;
    }
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    AffineTransform transform = getModelViewTransform();
    // Shared by the three commands, which run after visit() has returned. Threshold and inversion
    // are captured by value, so a setter called later does not alter commands already queued.
    auto clip = std::make_shared<Clip>();
    const float z = getGlobalZOrder();
    const float threshold = _alphaThreshold;
    const bool inverted = _inverted;
    RenderPass::addCommand(
        queue, z, [clip, threshold, inverted] { beginStencil(*clip, threshold, inverted); }, this);
    // The stencil gets this node's transform as its parent transform, as a child would.
    _stencil->visit(queue, transform, flags);
    RenderPass::addCommand(
        queue, z, [clip] { beginContent(*clip); }, this);
    // Takes the parent's transform, not this node's, because Node::visit applies the node's own.
    Node::visit(queue, parentTransform, parentFlags);
    RenderPass::addCommand(
        queue, z, [clip] { endClip(*clip); }, this);
}

} // namespace engine
