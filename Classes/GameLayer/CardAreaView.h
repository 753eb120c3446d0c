#pragma once

#include "Engine/Scene/Node.h"

#include <cstdint>

namespace vexlo {

class TArray;

// The base of the table's three areas (stock, foundation, tableau): a node that owns its piles, in
// identifier order, and says which area it is.
class CardAreaView : public engine::Node {
public:
    ~CardAreaView() override;
    bool init() override;

    // Borrowed.
    virtual TArray* getUIPiles() const { return _uiPiles; }
    // `_area_type`: 1 stock, 2 foundation, 3 tableau.
    virtual int32_t getAreaType() const = 0;

protected:
    CardAreaView() = default;

    TArray* _uiPiles = nullptr; // retained
};

} // namespace vexlo
