#pragma once

#include "Quillkit/Components/TLayoutView.h"

namespace vexlo {

// Lays its children out in a row (left to right) or a column (the first child on top) with fixed gaps;
// any other direction leaves everything as it is. A gap is counted in the size only once the running
// size is greater than 0, but every placed child moves the next one on by its size and the gap.
class TFlowLayoutView : public TLayoutView {
public:
    TFlowLayoutView() = default;
    static TFlowLayoutView* create();

    // Horizontal, centred, no gaps.
    bool init() override;
    void doLayout() override;

    virtual float getHGap() const { return _hGap; }
    virtual void setHGap(float gap) { _hGap = gap; }
    virtual float getVGap() const { return _vGap; }
    virtual void setVGap(float gap) { _vGap = gap; }
    virtual void doHorizontalLayout();
    virtual void doVerticalLayout();
    // The centre of a child placed at the start of a row (or the bottom of a column) of the size.
    virtual engine::Vec2 findHorizontalPositionForNode(engine::Node* node, LayoutAlignment alignment,
                                                       const engine::Size& size);
    virtual engine::Vec2 findVerticalPositionForNode(engine::Node* node, LayoutAlignment alignment,
                                                     const engine::Size& size);

    static engine::Size findHorizontalMaxSize(TArray* nodes, float gap);
    static engine::Size findVerticalMaxSize(TArray* nodes, float gap);

private:
    static engine::Size findSizeAlong(TArray* nodes, float gap, float engine::Size::*main,
                                      float engine::Size::*cross);

    float _hGap = 0.0f;
    float _vGap = 0.0f;
};

} // namespace vexlo
