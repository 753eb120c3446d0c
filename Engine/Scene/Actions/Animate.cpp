#include "Engine/Scene/Actions/Animate.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Progress is elapsed / duration in floats: a frame boundary hit exactly must not show the frame before.
constexpr float BOUNDARY_TOLERANCE = 1e-4f;

} // namespace

Animate* Animate::create(const std::vector<SpriteFrame*>& frames, float delayPerFrameSeconds) {
    auto* animate = new Animate();
    if (!animate->init(frames, delayPerFrameSeconds)) {
        animate->release();
        return nullptr;
    }
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    releaseFrames();
}

void Animate::releaseFrames() {
    for (SpriteFrame* frame : _frames) {
        frame->release();
    }
    _frames.clear();
}

bool Animate::init(const std::vector<SpriteFrame*>& frames, float delayPerFrameSeconds) {
    if (frames.empty() || std::find(frames.begin(), frames.end(), nullptr) != frames.end()) {
        log("Animate: an animation needs at least one frame and no null frame");
        return false;
    }
    for (SpriteFrame* frame : frames) {
        frame->retain();
    }
    releaseFrames();
    _frames = frames;
    _delayPerFrameSeconds = std::max(0.0f, delayPerFrameSeconds);
    return ActionInterval::initWithDuration(_delayPerFrameSeconds * float(_frames.size()));
}

Animate* Animate::clone() const {
    return create(_frames, _delayPerFrameSeconds);
}

Animate* Animate::reverse() const {
    return create(std::vector<SpriteFrame*>(_frames.rbegin(), _frames.rend()), _delayPerFrameSeconds);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _shownIndex = -1;
}

void Animate::update(float t) {
    if (!_sprite || _frames.empty()) {
        return;
    }
    const int count = int(_frames.size());
    int index = count - 1;
    if (t < 1.0f) {
        index = std::clamp(int(std::floor(t * float(count) + BOUNDARY_TOLERANCE)), 0, count - 1);
    }
    if (index != _shownIndex) {
        _shownIndex = index;
        _sprite->setSpriteFrame(_frames[std::size_t(index)]);
    }
}

} // namespace engine
