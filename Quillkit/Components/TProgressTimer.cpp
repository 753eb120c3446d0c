/*
 * Picks the timer's sprite from the percentage before the engine's timer receives the value, and
 * holds references to the background and level sprites until destruction.
 */
#include "Quillkit/Components/TProgressTimer.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Sprite.h"

namespace vexlo {

TProgressTimer* TProgressTimer::create(engine::Sprite* sprite) {
    return engine::initAutoreleased(new TProgressTimer(),
                                    [&](TProgressTimer& timer) { return timer.init(sprite); });
}

TProgressTimer::~TProgressTimer() {
    engine::releaseAndClear(_bgNode);
    engine::releaseAndClear(_level1Sprite);
    engine::releaseAndClear(_level2Sprite);
    engine::releaseAndClear(_level3Sprite);
}

bool TProgressTimer::init(engine::Sprite* sprite) {
    return engine::ProgressTimer::initWithSprite(sprite);
}

void TProgressTimer::setBgNode(engine::Node* node) {
    if (node == _bgNode) {
        return;
    }
    if (node) {
        node->retain();
    }
    if (_bgNode) {
        engine::Node* old = _bgNode;
        _bgNode = nullptr;
        removeChild(old, true);
        old->release();
    }
    _bgNode = node;
    if (node) {
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // Computed once from the current size; showLevel does not move the background when it
        // changes the sprite.
        node->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
        addChild(node, -1);
    }
}

void TProgressTimer::showLevel(int level, engine::Sprite* sprite) {
    // Spares a setSprite on every percentage change that stays within one level.
    if (_shownLevel != level) {
        _shownLevel = level;
        setSprite(sprite);
    }
}

void TProgressTimer::setPercentage(float percent) {
    // Tested from the third level down, so thresholds should rise: with 20, 50 and 80 and all
    // sprites set, 60 shows the second.
    if (_level3Sprite && percent >= float(_level3)) {
        showLevel(_level3, _level3Sprite);
    } else if (_level2Sprite && percent >= float(_level2)) {
        showLevel(_level2, _level2Sprite);
    } else if (_level1Sprite && percent >= float(_level1)) {
        showLevel(_level1, _level1Sprite);
    }
    engine::ProgressTimer::setPercentage(percent);
}

} // namespace vexlo
