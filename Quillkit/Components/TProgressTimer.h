#pragma once

#include "Engine/Render/ProgressTimer.h"

namespace vexlo {

// The engine's progress timer with a background behind it and up to three level sprites: whenever the
// percentage reaches the highest level whose sprite is set, that sprite becomes the timer's sprite.
// Below the lowest such level the timer keeps the sprite it shows.
class TProgressTimer : public engine::ProgressTimer {
public:
    static TProgressTimer* create(engine::Sprite* sprite);

    virtual engine::Node* getBgNode() const { return _bgNode; }
    // Centred on the timer, behind its drawing; the old background is removed with clean-up.
    virtual void setBgNode(engine::Node* node);
    virtual int getLevel1() const { return _level1; }
    virtual void setLevel1(int percent) { _level1 = percent; }
    virtual engine::Sprite* getLevel1Sprite() const { return _level1Sprite; }
    virtual void setLevel1Sprite(engine::Sprite* sprite) { engine::assignRetained(_level1Sprite, sprite); }
    virtual int getLevel2() const { return _level2; }
    virtual void setLevel2(int percent) { _level2 = percent; }
    virtual engine::Sprite* getLevel2Sprite() const { return _level2Sprite; }
    virtual void setLevel2Sprite(engine::Sprite* sprite) { engine::assignRetained(_level2Sprite, sprite); }
    virtual int getLevel3() const { return _level3; }
    virtual void setLevel3(int percent) { _level3 = percent; }
    virtual engine::Sprite* getLevel3Sprite() const { return _level3Sprite; }
    virtual void setLevel3Sprite(engine::Sprite* sprite) { engine::assignRetained(_level3Sprite, sprite); }
    virtual bool init(engine::Sprite* sprite);
    void setPercentage(float percent) override;

protected:
    TProgressTimer() = default;
    ~TProgressTimer() override;

private:
    // Shows the level's sprite unless that level is already the one shown.
    void showLevel(int level, engine::Sprite* sprite);

    engine::Node* _bgNode = nullptr; // retained, also a child
    int _level1 = 0;
    engine::Sprite* _level1Sprite = nullptr; // retained, not a child
    int _level2 = 0;
    engine::Sprite* _level2Sprite = nullptr; // retained, not a child
    int _level3 = 0;
    engine::Sprite* _level3Sprite = nullptr; // retained, not a child
    int _shownLevel = -1;
};

} // namespace vexlo
