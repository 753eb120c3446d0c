#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// The image set of one card view, composed by the theme manager for the current styles. Every frame is
// retained; a frame the styles cannot give stays null.
class CardUIData : public engine::Ref {
public:
    // Constructs, runs init and answers the record autoreleased.
    static CardUIData* create();
    ~CardUIData() override;

    virtual engine::SpriteFrame* getRankFrame() const { return _rankFrame; }
    virtual void setRankFrame(engine::SpriteFrame* frame);
    // The suit symbol, or the court picture of a jack, queen or king.
    virtual engine::SpriteFrame* getSuitCenterFrame() const { return _suitCenterFrame; }
    virtual void setSuitCenterFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getSuitCornerFrame() const { return _suitCornerFrame; }
    virtual void setSuitCornerFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getBackBgFrame() const { return _backBgFrame; }
    virtual void setBackBgFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getFrontBgFrame() const { return _frontBgFrame; }
    virtual void setFrontBgFrame(engine::SpriteFrame* frame);
    virtual bool init() { return true; }

protected:
    friend class ThemeMgr; // hands out records with their first reference
    CardUIData() = default;

private:
    engine::SpriteFrame* _rankFrame = nullptr;
    engine::SpriteFrame* _suitCenterFrame = nullptr;
    engine::SpriteFrame* _suitCornerFrame = nullptr;
    engine::SpriteFrame* _backBgFrame = nullptr;
    engine::SpriteFrame* _frontBgFrame = nullptr;
};

} // namespace vexlo
