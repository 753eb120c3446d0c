#pragma once

#include "Quillkit/Components/TAlertUI.h"
#include "Quillkit/Components/TLayer.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TTouchHandler.h"

namespace engine {
class Touch;
} // namespace engine

namespace vexlo {

class TAlert;
class TAlertSettings;
class TArray;

// The layer on which an alert queue shows its current alert: the image and the message side by side
// above the buttons, over a background. The view forwards every touch and gesture to its alert, and is an
// input handler only while it is in the running scene or on the overlay.
//
// Children: the background (tag BG_TAG, z-order 0) and the content (tag CONTENT_TAG, z-order 1). Main
// thread only.
class TAlertUIBase : public TLayer, public TAlertUI, public TGestureHandler, public TTouchHandler {
public:
    static constexpr int BG_TAG = 0;
    static constexpr int CONTENT_TAG = 1;
    static constexpr int IMAGE_TAG = 1000000;
    static constexpr int MESSAGE_TAG = 1000001;

    virtual TAlert* getAlert() const { return _alert; }
    virtual void setAlert(TAlert* alert) { _alert = alert; }
    TAlertData* getAlertData() const override { return _alertData; }
    void setAlertData(TAlertData* data) override;
    virtual engine::Node* getContentNode() const { return _contentNode; }
    // Replaces the content child; the old content is removed with cleanup.
    virtual void setContentNode(engine::Node* node);

    // The layer of the rendering size, invisible, placed by its anchor point, for the alert.
    virtual bool init(TAlert* alert);
    void refresh() override;
    bool contentAreaContainsPoint(const engine::Vec2& worldPoint) override;
    engine::Node* getBgNode() const override;
    void setBgNode(engine::Node* background) override;
    // Backgrounds of the layer's current size, placed at its lower-left corner.
    void setBgNodeWithColor(const engine::Color4B& color) override;
    void setBgNodeWithFrame(engine::SpriteFrame* frame, bool scale, bool clip) override;
    void setBgNodeWithPattern(engine::SpriteFrame* frame) override;

    // The content for the alert data, or null without data; a finaliser of the data has the last word.
    virtual engine::Node* createContentNode();
    // A column of the image and message row above the buttons, 40 points apart.
    virtual engine::Node* createImgMsgButtonsPane();
    // One row of the buttons 20 points apart, or rows of the settings' number of buttons in a row, 10
    // points apart; null without buttons.
    virtual engine::Node* createButtonsPane();
    // The image and the message, top-aligned, 10 points apart; returned even when empty.
    virtual engine::Node* createImageMsgPane();
    virtual engine::Node* createImgPane();
    // A node message as it is, or a text message wrapped to the room beside the image as a label.
    virtual engine::Node* createMsgPane();
    // A new array of the data's buttons that are free to be placed (not null, without a parent); null
    // when the data has no buttons.
    virtual TArray* getValidButtons();
    // The settings' available display size; the rendering size stands in for a zero one.
    virtual engine::Size getAvailableDisplaySize();

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;
    bool onGestureTap(TGestureTap* gesture) override;
    bool onGestureLongPress(TGestureLongPress* gesture) override;
    bool onGesturePan(TGesturePan* gesture) override;
    bool onGesturePinch(TGesturePinch* gesture) override;
    bool onGestureRotation(TGestureRotation* gesture) override;
    bool onGestureSwipe(TGestureSwipe* gesture) override;
    bool canHandleEvents() override { return isVisible(); }

    // The background follows the layer's size.
    void setContentSize(const engine::Size& size) override;
    // Registers the touch and then the gesture handler before the children enter, so the buttons and a
    // scroll wrapper inside are asked first; leaving removes them after the children left.
    void onEnter() override;
    void onExit() override;

protected:
    TAlertUIBase() = default;
    ~TAlertUIBase() override;

    // The settings of the data held, or defaults.
    TAlertSettings* settings() const;
    // Content larger than the available display size, put into a drag-scrolled view of at most that
    // size; other content as it is.
    engine::Node* wrapOversizedContent(engine::Node* content);

private:
    using TLayer::init;

    // The data's buttons, image and node message can only be placed again once they are out of the
    // content that holds them.
    void detachFromContent(TAlertData* data);

    TAlert* _alert = nullptr;             // not retained: the alert owns its view
    TAlertData* _alertData = nullptr;     // retained
    engine::Node* _contentNode = nullptr; // retained, also the child with CONTENT_TAG
};

} // namespace vexlo
