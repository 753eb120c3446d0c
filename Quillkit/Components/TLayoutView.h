#pragma once

#include "Engine/Scene/Node.h"
#include "Quillkit/Components/TLayoutUtils.h"

#include <vector>

namespace vexlo {

class TArray;

// A node that arranges its children and then takes the size of the arrangement. Only visible children
// take part, each placed by its bounding box (so a scaled child counts with its scale) and anchored at
// its centre. The settings do nothing by themselves: the owner calls layout() after adding children or
// changing a setting.
class TLayoutView : public engine::Node {
public:
    TLayoutView() = default;

    // Anchor (0.5, 0.5), direction horizontal, alignment centre.
    bool init() override;

    virtual LayoutDirection getLayoutDirection() const { return _layoutDirection; }
    virtual void setLayoutDirection(LayoutDirection direction) { _layoutDirection = direction; }
    virtual LayoutAlignment getLayoutAlignment() const { return _layoutAlignment; }
    virtual void setLayoutAlignment(LayoutAlignment alignment) { _layoutAlignment = alignment; }
    // When set, these nodes are laid out instead of the view's own children.
    virtual TArray* getMockupChildren() const { return _mockupChildren; }
    virtual void setMockupChildren(TArray* children);

    virtual void layout();
    virtual void doLayout() = 0;
    // The mockup children when set, else a new array of the view's children in child order.
    virtual TArray* childrenToLayout();

protected:
    ~TLayoutView() override;

    // The visible nodes of the array, in order.
    static std::vector<engine::Node*> visibleNodes(TArray* nodes);

private:
    LayoutDirection _layoutDirection = LayoutDirectionHorizontal;
    LayoutAlignment _layoutAlignment = LayoutAlignmentCenter;
    TArray* _mockupChildren = nullptr; // retained
};

} // namespace vexlo
