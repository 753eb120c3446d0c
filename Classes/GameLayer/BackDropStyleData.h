#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// The images of one table backdrop style: the backdrop and the placeholders of empty piles (each retained,
// null when the style has none). With the pattern flag the backdrop layer tiles the image; without it the
// image is shown once, centred.
class BackDropStyleData : public engine::Ref {
public:
    // Constructs, runs init and answers the record autoreleased.
    static BackDropStyleData* create();
    ~BackDropStyleData() override;

    virtual engine::SpriteFrame* getBackDrop() const { return _backDrop; }
    virtual void setBackDrop(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getPlaceholderFoundation() const { return _placeholderFoundation; }
    virtual void setPlaceholderFoundation(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getPlaceholderTableAux() const { return _placeholderTableAux; }
    virtual void setPlaceholderTableAux(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getPlaceholderStock() const { return _placeholderStock; }
    virtual void setPlaceholderStock(engine::SpriteFrame* frame);
    virtual bool isPattern() const { return _pattern; }
    virtual void setPattern(bool pattern) { _pattern = pattern; }
    // Clears the pattern flag.
    virtual bool init();

protected:
    BackDropStyleData() = default;

private:
    engine::SpriteFrame* _backDrop = nullptr;
    engine::SpriteFrame* _placeholderFoundation = nullptr;
    engine::SpriteFrame* _placeholderTableAux = nullptr;
    engine::SpriteFrame* _placeholderStock = nullptr;
    bool _pattern = false;
};

} // namespace vexlo
