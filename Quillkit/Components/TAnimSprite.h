#pragma once

#include "Engine/Render/Sprite.h"

namespace vexlo {

class TArray;

// A sprite that loops through a list of sprite frames, each shown for the same delay.
class TAnimSprite : public engine::Sprite {
public:
    // Null for a missing or empty list, or when the first element is not a usable frame.
    static TAnimSprite* create(TArray* frames, float delaySeconds);

    virtual TArray* getFrames() const { return _frames; }
    virtual float getDelay() const { return _delay; }
    // For the next startAnimation.
    virtual void setDelay(float seconds) { _delay = seconds; }
    using engine::Sprite::init;
    virtual bool init(TArray* frames, float delaySeconds);
    // Stops every action of the sprite and loops from the first frame until stopped; the count is not
    // used. The frame shown when it stops stays.
    virtual void startAnimation(unsigned count);
    virtual void stopAnimation();

protected:
    TAnimSprite() = default;
    ~TAnimSprite() override;

private:
    TArray* _frames = nullptr; // retained: a copy of the list given
    float _delay = 0.0f;
};

} // namespace vexlo
