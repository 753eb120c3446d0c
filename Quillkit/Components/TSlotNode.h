#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Node.h"

namespace engine {
class DrawNode;
class Touch;
} // namespace engine

namespace vexlo {

class TSlotView;

// One tile of a slot grid: a background shown while not selected, another shown while selected, and an
// optional extra button on its top-right corner (typically a round close button). Its content size is the
// slot size; it is anchored at its middle. A tap toggles the selection, with the grid's consent when the
// slot is in one; a tap on the visible extra button goes to onExtraButtonTap instead.
//
// There is no factory: a screen subclasses it, or constructs one and calls init(), then gives it a content
// size and its nodes. The touch phases come from the grid and never take a touch.
class TSlotNode : public engine::Node {
public:
    TSlotNode() = default;
    bool init() override;

    virtual bool isSelected() const { return _selected; }
    // Unchanged, or refused by the grid: nothing happens.
    virtual void setSelected(bool selected);
    virtual engine::Node* getBgNode() const { return _bgNode; }
    virtual void setBgNode(engine::Node* node);
    virtual engine::Node* getSelectedBgNode() const { return _selectedBgNode; }
    virtual void setSelectedBgNode(engine::Node* node);
    virtual engine::Node* getExtraButton() const { return _extraButton; }
    virtual void setExtraButton(engine::Node* node);
    // The grid the slot is in, else null.
    virtual TSlotView* getSlotLayoutNode() const;

    // Shapes of the slot's size; the caller attaches them (setBgNode, setSelectedBgNode, setExtraButton).
    virtual engine::DrawNode* createBgNode(const engine::Color4F& fill, int borderWidth,
                                           const engine::Color4F& borderColor);
    virtual engine::DrawNode* createRoundedRectBgNode(float radius, unsigned int segments,
                                                      const engine::Color4F& fill, int borderWidth,
                                                      const engine::Color4F& borderColor);
    virtual engine::DrawNode* createRoundedRectBgNode(const engine::Color4F& fill, int borderWidth,
                                                      const engine::Color4F& borderColor);
    virtual engine::DrawNode* createCloseButton();
    virtual engine::DrawNode* createCloseButton(const engine::Size& size, const engine::Color4F& outer,
                                                const engine::Color4F& inner);

    // Centres the node on the slot and stretches it over the slot.
    virtual void repositionBgNode(engine::Node* node);
    // Centres the node on the slot's top-right corner.
    virtual void repositionExtraButton(engine::Node* node);
    virtual void onSelectionChange(bool selected);
    // Does nothing here; a subclass gives the button its meaning.
    virtual void onExtraButtonTap(engine::Node* button, const engine::Vec2& location);
    virtual void onTap(const engine::Vec2& location);

    virtual bool onTouchBegan(engine::Touch* touch);
    virtual bool onTouchMoved(engine::Touch* touch);
    virtual bool onTouchEnded(engine::Touch* touch);
    virtual bool onTouchCancelled(engine::Touch* touch);

protected:
    ~TSlotNode() override;

private:
    bool isExtraButtonShown() const;

    bool _selected = false;
    engine::Node* _bgNode = nullptr;         // retained, a child at z 0
    engine::Node* _selectedBgNode = nullptr; // retained, a child at z 1
    engine::Node* _extraButton = nullptr;    // retained, a child at the top z
    engine::Vec2 _lastTouchLocation;
    bool _touching = false;
    bool _touchMoved = false;
};

} // namespace vexlo
