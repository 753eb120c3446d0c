#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// What the card views share: the back frame rendered once at the current card size (retained; empty until
// the first card view builds its back, and again after every back style change).
class ThemeCacheData : public engine::Ref {
public:
    // Constructs, runs init and answers the record autoreleased.
    static ThemeCacheData* create();
    ~ThemeCacheData() override;

    virtual engine::SpriteFrame* getSharedCardBackFrame() const { return _sharedCardBackFrame; }
    virtual void setSharedCardBackFrame(engine::SpriteFrame* frame);
    virtual bool init() { return true; }
    virtual void resetSharedCardBackFrame();

protected:
    ThemeCacheData() = default;

private:
    engine::SpriteFrame* _sharedCardBackFrame = nullptr;
};

} // namespace vexlo
