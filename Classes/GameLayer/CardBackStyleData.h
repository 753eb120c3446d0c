#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// The image of one card back style (retained; null allowed).
class CardBackStyleData : public engine::Ref {
public:
    // Constructs, runs init and answers the record autoreleased.
    static CardBackStyleData* create();
    ~CardBackStyleData() override;

    virtual engine::SpriteFrame* getBackBg() const { return _backBg; }
    virtual void setBackBg(engine::SpriteFrame* frame);
    virtual bool init() { return true; }

protected:
    CardBackStyleData() = default;

private:
    engine::SpriteFrame* _backBg = nullptr;
};

} // namespace vexlo
