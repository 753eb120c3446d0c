#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

class TArray;

// The images of one card face style. The arrays are indexed by suit − 1 (suit centres, corner suits), by
// (rank − 11) × 4 + (suit − 1) (the court pictures of jack, queen and king) and by rank − 1 (the rank
// glyphs, NULL_REF until a glyph is first drawn). Every field is retained; null is allowed.
class CardFaceStyleData : public engine::Ref {
public:
    // Constructs, runs init and answers the record autoreleased.
    static CardFaceStyleData* create();
    ~CardFaceStyleData() override;

    virtual engine::SpriteFrame* getFrontBg() const { return _frontBg; }
    virtual void setFrontBg(engine::SpriteFrame* frame);
    virtual TArray* getSuitsCenter() const { return _suitsCenter; }
    virtual void setSuitsCenter(TArray* frames);
    virtual TArray* getSuitsCenterJQKSpecific() const { return _suitsCenterJQKSpecific; }
    virtual void setSuitsCenterJQKSpecific(TArray* frames);
    virtual TArray* getSuitsCorner() const { return _suitsCorner; }
    virtual void setSuitsCorner(TArray* frames);
    virtual TArray* getRanksBlack() const { return _ranksBlack; }
    virtual void setRanksBlack(TArray* frames);
    virtual TArray* getRanksRed() const { return _ranksRed; }
    virtual void setRanksRed(TArray* frames);
    // Replaces the five arrays with fresh empty ones.
    virtual bool init();

protected:
    CardFaceStyleData() = default;

private:
    engine::SpriteFrame* _frontBg = nullptr;
    TArray* _suitsCenter = nullptr;
    TArray* _suitsCenterJQKSpecific = nullptr;
    TArray* _suitsCorner = nullptr;
    TArray* _ranksBlack = nullptr;
    TArray* _ranksRed = nullptr;
};

} // namespace vexlo
