/*
 * Plays a looping frame animation on a sprite: init shows the first frame and keeps the list and
 * the delay, and startAnimation turns them into an endless action on the sprite.
 */
#include "Quillkit/Components/TAnimSprite.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Actions/Animate.h"
#include "Engine/Scene/Actions/RepeatForever.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Components/VectorFromArray.h"

namespace vexlo {

TAnimSprite* TAnimSprite::create(TArray* frames, float delaySeconds) {
    return engine::initAutoreleased(new TAnimSprite(),
                                    [&](TAnimSprite& sprite) { return sprite.init(frames, delaySeconds); });
}

TAnimSprite::~TAnimSprite() {
    engine::releaseAndClear(_frames);
}

bool TAnimSprite::init(TArray* frames, float delaySeconds) {
    if (!frames || frames->count() == 0) {
        return false;
    }
    auto* first = dynamic_cast<engine::SpriteFrame*>(frames->getObjectAtIndex(0));
    if (!first || !engine::Sprite::initWithSpriteFrame(first)) {
        return false;
    }
    // A copy of the list, so later changes to the caller's array do not reach the animation; the
    // frames themselves are shared.
    TArray* copy = TArray::createWithCapacity(frames->count());
    TDataUtils::arrayShallowCopy(frames, copy);
    engine::assignRetained(_frames, copy);
    _delay = delaySeconds;
    return true;
}

void TAnimSprite::startAnimation(unsigned count) {
    (void)count;
    // Without this a second start would run two loops at once.
    stopAllActions();
    engine::Animate* animate = engine::Animate::create(VectorFromArray<engine::SpriteFrame>(_frames), _delay);
    // When no animation can be made, the sprite stays still with the frame it has.
    if (animate) {
        runAction(engine::RepeatForever::create(animate));
    }
}

void TAnimSprite::stopAnimation() {
    stopAllActions();
}

} // namespace vexlo
