#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

#include <vector>

namespace engine {

class Sprite;
class SpriteFrame;

// Shows sprite frames one after another on a sprite, each for the same delay. When it ends or is stopped
// the frame it reached stays: the sprite's frame from before the animation is not put back. On a node
// that is not a sprite it changes nothing.
class Animate : public ActionInterval {
public:
    // Null (with a log line) for an empty list or a null frame.
    static Animate* create(const std::vector<SpriteFrame*>& frames, float delayPerFrameSeconds);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrameSeconds);

    Animate* clone() const override;
    // The same frames backwards.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const std::vector<SpriteFrame*>& getFrames() const { return _frames; }
    float getDelayPerFrame() const { return _delayPerFrameSeconds; }

protected:
    Animate() = default;
    ~Animate() override;

private:
    void releaseFrames();

    std::vector<SpriteFrame*> _frames; // each retained
    float _delayPerFrameSeconds = 0.0f;
    Sprite* _sprite = nullptr; // the target when it is a sprite; not retained, as the target
    int _shownIndex = -1;
};

} // namespace engine
