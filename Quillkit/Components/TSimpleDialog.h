#pragma once

#include "Engine/Base/Size.h"
#include "Quillkit/Components/TDialog.h"

namespace vexlo {

// The dialog frame every dialog of the game derives from: three stacked panels (top, centre, bottom), a
// title node and a close button in the top panel, a fitting rule for the centre content, and a close
// button that cancels the dialog. Subclasses supply the preferred size, the title and close button nodes
// (which they add to the top panel themselves), the centre content and their own panel layouts.
class TSimpleDialog : public TDialog {
public:
    // The dialog's defaults, then the three panels as children in the order top, centre, bottom.
    bool init() override;

    virtual engine::Node* getTopPanel() const { return _topPanel; }
    virtual engine::Node* getCenterPanel() const { return _centerPanel; }
    virtual engine::Node* getBottomPanel() const { return _bottomPanel; }
    virtual engine::Node* getTitleNode() const { return _titleNode; }
    // Takes the old title off its parent; the new one is not added anywhere.
    virtual void setTitleNode(engine::Node* titleNode);
    virtual TButton* getCloseButton() const { return _closeButton; }
    // Takes the old button off its parent and makes the dialog the new one's delegate; it is not added
    // anywhere and not registered, so the action hears only of the hide cycle it starts.
    virtual void setCloseButton(TButton* closeButton);

    // The rendering size.
    virtual engine::Size getAvailableSize() const;
    // The size the dialog wants; zero here.
    virtual engine::Size getPreferredSize() const { return engine::Size(); }
    // The top panel is as wide as the preferred size and as high as its taller node plus 20 × the scale
    // factor above and below; the title sits at its centre and the close button near its right edge.
    virtual void layoutTopPanel();
    virtual void layoutBottomPanel() {}
    virtual void layoutCenterPanel() {}
    // The preferred size less the heights of the top and bottom panels.
    virtual engine::Size getAvailableSizeForCenter() const;
    // Puts the content alone into the centre panel, which takes the available centre size, or the
    // content's own size when shrink (smaller on both sides) or grow (larger on both sides) applies. A
    // content larger than that on either side is scaled down, keeping its ratio. Vertically it goes to the
    // top for an alignment above 0, the centre for 0, the bottom below 0.
    virtual void setCenterPanelContent(engine::Node* content, bool shrink, bool grow, int verticalAlignment);
    virtual void setTopPanelContent(engine::Node* /*content*/) {}
    virtual void setBottomPanelContent(engine::Node* /*content*/) {}

    // Lays out the top, bottom and centre panels (the centre depends on the other two) and stacks them,
    // the dialog taking the size of the stack.
    void layout() override;
    // The close button cancels and hides the dialog; any other button goes to the action.
    void onButtonClick(TButton* button) override;

protected:
    TSimpleDialog() = default;
    ~TSimpleDialog() override;

private:
    engine::Node* _topPanel = nullptr;    // retained, also a child
    engine::Node* _centerPanel = nullptr; // retained, also a child
    engine::Node* _bottomPanel = nullptr; // retained, also a child
    engine::Node* _titleNode = nullptr;   // retained
    TButton* _closeButton = nullptr;      // retained
};

} // namespace vexlo
