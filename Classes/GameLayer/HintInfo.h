#pragma once

#include "Engine/Base/Ref.h"

#include <cstdint>

namespace vexlo {

class TArray;
class UIPile;

// One hint of the hint search: the run to move (card views, bottom card first), the pile it leaves and
// the piles that take it, best first, with the search's id and rank of the hint.
class HintInfo : public engine::Ref {
public:
    // Null when init fails.
    static HintInfo* create();
    ~HintInfo() override;

    virtual int getHintId() const { return _hintId; }
    virtual void setHintId(int hintId) { _hintId = hintId; }
    // The best of the run's categories: 1 best, 28 worth nothing.
    virtual uint16_t getHintRank() const { return _hintRank; }
    virtual void setHintRank(uint16_t hintRank) { _hintRank = hintRank; }
    virtual TArray* getUICards() const { return _uiCards; }
    virtual void setUICards(TArray* cards);
    virtual UIPile* getSourcePile() const { return _sourcePile; }
    virtual void setSourcePile(UIPile* pile);
    virtual TArray* getTargetPiles() const { return _targetPiles; }
    virtual void setTargetPiles(TArray* piles);
    virtual bool init() { return true; }

protected:
    HintInfo() = default;

private:
    int _hintId = 0;
    uint16_t _hintRank = 0;
    TArray* _uiCards = nullptr;     // retained
    UIPile* _sourcePile = nullptr;  // retained
    TArray* _targetPiles = nullptr; // retained
};

} // namespace vexlo
