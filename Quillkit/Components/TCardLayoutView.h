#pragma once

#include "Quillkit/Components/TLayoutView.h"

namespace vexlo {

// Stacks its children on one another at one of nine alignments; the direction is not used.
class TCardLayoutView : public TLayoutView {
public:
    TCardLayoutView() = default;
    static TCardLayoutView* create();

    // Direction overlap, centred.
    bool init() override;
    void doLayout() override;

    virtual void doOverlapLayout();
    // The largest width and the largest height of the visible nodes, taken apart.
    virtual engine::Size findOverlapMaxSize(TArray* nodes);
    virtual engine::Vec2 findOverlapPositionForNode(engine::Node* node, LayoutAlignment alignment,
                                                    const engine::Size& size);
};

} // namespace vexlo
