#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Input/TTouchHandler.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine

namespace vexlo {

class TArray;
class TButtonDelegate;

// The push button of every screen and dialog. It stacks up to five optional child nodes (background,
// pressed background, icon, pressed icon, disabled icon), takes the size of its largest icon plus the
// margin, follows one touch at a time through the input manager and reports down, up and click to its
// delegate. The click is never delivered inside the touch callback but 0.001 s after the touch ends.
//
// The button is a touch handler only while it is in a running scene or in the overlay. Main thread only.
class TButton : public engine::Node, public TTouchHandler {
public:
    static TButton* create();
    bool init() override;

    virtual int getID() const { return _id; }
    virtual void setID(int id) { _id = id; }
    virtual TButtonDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TButtonDelegate* delegate) { _delegate = delegate; }

    // Each node setter does nothing for the node already held; otherwise it removes the old node with
    // clean-up, adds the new one (when not null) at the node's own z-order and lays the button out again.
    virtual engine::Node* getIcon() const { return _icon; }
    virtual void setIcon(engine::Node* icon);
    virtual engine::Node* getIconActive() const { return _iconActive; }
    virtual void setIconActive(engine::Node* iconActive);
    virtual engine::Node* getIconDisable() const { return _iconDisable; }
    virtual void setIconDisable(engine::Node* iconDisable);
    virtual engine::Node* getBg() const { return _bg; }
    virtual void setBg(engine::Node* bg);
    virtual engine::Node* getBgActive() const { return _bgActive; }
    virtual void setBgActive(engine::Node* bgActive);
    virtual const Inset& getMargin() const { return _margin; }
    virtual void setMargin(const Inset& margin);
    // True (the default): a finger sliding off and back on releases and presses the button again; false:
    // sliding off releases it for good.
    virtual bool isMoveEventUpdateEnabled() const { return _moveEventUpdateEnabled; }
    virtual void setMoveEventUpdateEnabled(bool enabled) { _moveEventUpdateEnabled = enabled; }
    virtual bool isEnable() const { return _enable; }
    // A disabled button shows its disabled icon and ignores touches.
    virtual void setEnable(bool enable);

    virtual void setIcons(engine::Node* icon, engine::Node* iconActive);
    virtual void setBgs(engine::Node* bg, engine::Node* bgActive);
    // Solid-colour backgrounds, stretched over the button by the layout.
    virtual void setBgsWithColors(const engine::Color4B& normal, const engine::Color4B& pressed);
    virtual void setMargin(float left, float top, float right, float bottom);
    // Content size from the icons and the margin, every node centred, the normal look restored.
    virtual void updateLayout();
    // Drops the margin.
    virtual void pack();

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

    // A new autoreleased 10 × 5 sprite of the colour.
    virtual engine::Sprite* createSprite(const engine::Color4B& color);

    // Change the look and the flags, then report through the do-forms, which subclasses override to act
    // before the delegate hears of the event.
    virtual void fireDownEvent();
    virtual void fireUpEvent();
    virtual void fireClickEvent();
    virtual void doFireDownEvent();
    virtual void doFireUpEvent();
    virtual void doFireClickEvent();

    bool canHandleEvents() override { return isVisible(); }

    void onEnter() override;
    void onExit() override;

    // Give an array of buttons a common width: the widest one's plus its horizontal margin (the vertical
    // one when hRatio < 0), widened to minAspect; each keeps its own height plus vRatio of it on each side.
    static void layoutVertically(TArray* buttons, float vRatio, float minAspect);
    static void layoutVertically(TArray* buttons, float vRatio, float hRatio, float minAspect);
    // Give every button of an array margins in its own proportions.
    static void layoutHorizontally(TArray* buttons, float vRatio, float minAspect);
    static void layoutHorizontally(TArray* buttons, float vRatio, float hRatio, float minAspect);

protected:
    TButton() = default;
    ~TButton() override;

    // Drops the click that the end of a tap has scheduled and that has not run yet.
    void cancelPendingClick() { ++_clickSerial; }

private:
    void replaceNode(engine::Node*& field, engine::Node* node, int localZOrder);
    bool isTrackedTouch(const engine::Touch* touch) const;
    bool containsTouch(const engine::Touch* touch) const;
    void scheduleClick();

    int _id = 0;
    TButtonDelegate* _delegate = nullptr; // not retained: the owner outlives its buttons' events
    engine::Node* _icon = nullptr;        // retained, also a child at z-order 2
    engine::Node* _iconActive = nullptr;  // retained, also a child at z-order 3
    engine::Node* _iconDisable = nullptr; // retained, also a child at z-order 4
    engine::Node* _bg = nullptr;          // retained, also a child at z-order 0
    engine::Node* _bgActive = nullptr;    // retained, also a child at z-order 1
    Inset _margin;
    bool _moveEventUpdateEnabled = true;
    bool _enable = true;
    bool _hasTrackedTouch = false;
    int _trackedTouchID = 0;
    bool _touchStartedInside = false;
    bool _down = false;
    bool _up = false;
    bool _clicked = false;
    // Numbers the scheduled clicks; a scheduled click runs only while it is the latest.
    unsigned int _clickSerial = 0;
};

} // namespace vexlo
