/*
 * Builds the view of one alert from its data and passes input on to that alert. Setting new data
 * first takes the data's own nodes out of the old content, then builds a new tree: image and
 * message in a row, that row above the buttons, and last the data's finaliser. The result replaces
 * the content child, while the background is a separate child, found by its tag and resized with
 * the layer. The create methods read the data held at that moment, so it must be set before they
 * run.
 */
#include "Quillkit/Components/TAlertUIBase.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Label.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlert.h"
#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TMetricUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TRepeatView.h"
#include "Quillkit/Components/TScrollView.h"
#include "Quillkit/Components/ViewInputRegistration.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

// Gaps in points; the layout does not scale them.
constexpr float kPaneGap = 40.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kButtonRowGap = 10.0f;
// Also part of the width limit for text in createMsgPane, so a change here moves the line breaks
// as well as the gap.
constexpr float kImageMessageGap = 10.0f;

// The pointer belongs to the settings' name string, so it must be used while those settings keep
// it. Settings without a name give an empty string.
const char* fontNameOf(const TAlertSettings* settings) {
    const TString* name = settings->getFontName();
    return name ? name->getCString() : "";
}

TFlowLayoutView* createFlowView(LayoutAlignment alignment, LayoutDirection direction) {
    TFlowLayoutView* view = TFlowLayoutView::create();
    view->setLayoutAlignment(alignment);
    view->setLayoutDirection(direction);
    return view;
}

} // namespace

TAlertUIBase::~TAlertUIBase() {
    engine::releaseAndClear(_contentNode);
    engine::releaseAndClear(_alertData);
}

bool TAlertUIBase::init(TAlert* alert) {
    TLayer::init();
    // canHandleEvents follows visibility, so the view reports that it takes no events until it is
    // made visible.
    setVisible(false);
    setIgnoreAnchorPointForPosition(false);
    // The opacity of a fade reaches the background and the content.
    setCascadeOpacityEnabled(true);
    ENGINE_ASSERT(alert, "TAlertUIBase::init() - base alert is NULL.");
    _alert = alert;
    // A repeated init starts empty again. The data is still needed here to find its nodes in the
    // old content, so it is released after this step.
    detachFromContent(_alertData);
    engine::releaseAndClear(_alertData);
    setContentNode(nullptr);
    return true;
}

TAlertSettings* TAlertUIBase::settings() const {
    TAlertSettings* settings = _alertData ? _alertData->getSettings() : nullptr;
    return settings ? settings : TAlertSettings::create();
}

// Passing the data already held does nothing, even if its fields have changed; refresh covers that
// case.
void TAlertUIBase::setAlertData(TAlertData* data) {
    if (data == _alertData) {
        return;
    }
    detachFromContent(_alertData);
    // The new data may share a button, image or message node with the old. A button still inside
    // the old content has a parent and would be dropped by getValidButtons, so it has to come out
    // before the new content is built.
    detachFromContent(data);
    engine::assignRetained(_alertData, data);
    setContentNode(createContentNode());
}

void TAlertUIBase::refresh() {
    if (!_alertData) {
        return;
    }
    // Setting null in between gets past the same-data check in setAlertData and takes the nodes
    // out of the old content. That call also gives up the view's reference, perhaps the last one,
    // so keep holds the data until it is set again.
    TAlertData* data = _alertData;
    engine::RetainedPtr<TAlertData> keep(data);
    setAlertData(nullptr);
    setAlertData(data);
}

void TAlertUIBase::detachFromContent(TAlertData* data) {
    if (!data || !_contentNode) {
        return;
    }
    auto detach = [this](engine::Node* node) {
        // A node that sits elsewhere, outside this content, is left with its parent. The removal
        // skips cleanup because the node is meant to be placed again, whereas setContentNode
        // cleans up what remains.
        if (node && TNodeUtils::checkIsAncestor(_contentNode, node)) {
            node->removeFromParentAndCleanup(false);
        }
    };
    if (TArray* buttons = data->getButtons()) {
        for (engine::Ref* element : *buttons) {
            detach(dynamic_cast<engine::Node*>(element));
        }
    }
    detach(data->getImage());
    detach(dynamic_cast<engine::Node*>(data->getMsg()));
}

void TAlertUIBase::setContentNode(engine::Node* node) {
    if (node == _contentNode) {
        return;
    }
    if (node) {
        // Taken before the old content goes, so a node whose last reference hangs on the old
        // content survives the switch.
        node->retain();
    }
    if (_contentNode) {
        removeChild(_contentNode, true);
        _contentNode->release();
    }
    _contentNode = node;
    if (node) {
        addChild(node, 1, CONTENT_TAG);
    }
}

bool TAlertUIBase::contentAreaContainsPoint(const engine::Vec2& worldPoint) {
    return _contentNode && TNodeUtils::nodeContainsPoint(_contentNode, worldPoint);
}

// Background --------------------------------------------------------------------------------------------

engine::Node* TAlertUIBase::getBgNode() const {
    return getChildByTag(BG_TAG);
}

void TAlertUIBase::setBgNode(engine::Node* background) {
    // The node may be the background already in place, which the removal would release.
    engine::RetainedPtr<engine::Node> keep(background);
    if (engine::Node* previous = getBgNode()) {
        removeChild(previous, true);
    }
    if (background) {
        addChild(background, 0, BG_TAG);
    }
}

void TAlertUIBase::setBgNodeWithColor(const engine::Color4B& color) {
    engine::Node* background = TNodeUtils::createBgNodeWithColor(color, getContentSize());
    if (background) {
        background->setAnchorPoint(engine::Vec2::ZERO);
        background->setPosition(engine::Vec2::ZERO);
    }
    // A null background still goes through, which removes the one in place and leaves the layer
    // without any.
    setBgNode(background);
}

void TAlertUIBase::setBgNodeWithFrame(engine::SpriteFrame* frame, bool scale, bool clip) {
    engine::Node* background = TNodeUtils::createBgNodeWithFrame(frame, getContentSize(), scale, clip);
    if (background) {
        background->setAnchorPoint(engine::Vec2::ZERO);
        background->setPosition(engine::Vec2::ZERO);
    }
    setBgNode(background);
}

void TAlertUIBase::setBgNodeWithPattern(engine::SpriteFrame* frame) {
    engine::Node* background = TNodeUtils::createBgNodeWithPattern(frame, getContentSize());
    if (background) {
        background->setAnchorPoint(engine::Vec2::ZERO);
        background->setPosition(engine::Vec2::ZERO);
    }
    setBgNode(background);
}

void TAlertUIBase::setContentSize(const engine::Size& size) {
    TLayer::setContentSize(size);
    if (engine::Node* background = getBgNode()) {
        background->setContentSize(size);
    }
}

// Content -----------------------------------------------------------------------------------------------

engine::Node* TAlertUIBase::createContentNode() {
    if (!_alertData) {
        return nullptr;
    }
    engine::Node* pane = createImgMsgButtonsPane();
    if (TAlertData::AlertUIFinalizer finalizer = _alertData->getAlertUIFinalizer()) {
        // The finaliser's return value replaces the pane, so it may return the pane, a wrapper
        // around it or another node; null leaves the alert without content.
        pane = finalizer(pane);
    }
    return pane;
}

engine::Node* TAlertUIBase::createImgMsgButtonsPane() {
    TFlowLayoutView* pane = createFlowView(LayoutAlignmentCenter, LayoutDirectionVertical);
    pane->setVGap(kPaneGap);
    if (engine::Node* imageMessage = createImageMsgPane()) {
        pane->addChild(imageMessage);
    }
    if (engine::Node* buttons = createButtonsPane()) {
        pane->addChild(buttons);
    }
    pane->layout();
    return pane;
}

engine::Node* TAlertUIBase::createImageMsgPane() {
    TFlowLayoutView* pane = createFlowView(LayoutAlignmentTop, LayoutDirectionHorizontal);
    pane->setHGap(kImageMessageGap);
    if (engine::Node* image = createImgPane()) {
        pane->addChild(image, 0, IMAGE_TAG);
    }
    if (engine::Node* message = createMsgPane()) {
        pane->addChild(message, 1, MESSAGE_TAG);
    }
    pane->layout();
    return pane;
}

engine::Node* TAlertUIBase::createImgPane() {
    engine::Node* image = _alertData ? _alertData->getImage() : nullptr;
    if (image) {
        image->setTag(IMAGE_TAG);
        image->setLocalZOrder(0);
    }
    return image;
}

engine::Node* TAlertUIBase::createMsgPane() {
    engine::Ref* message = _alertData ? _alertData->getMsg() : nullptr;
    if (!message) {
        return nullptr;
    }
    auto* node = dynamic_cast<engine::Node*>(message);
    if (!node) {
        auto* text = dynamic_cast<TString*>(message);
        if (!text) {
            ENGINE_ASSERT(false, "TAlertUIBase::createMsgPane() - Message should be a string or a node.");
            return nullptr;
        }
        TAlertSettings* style = settings();
        const char* fontName = fontNameOf(style);
        engine::Node* image = _alertData->getImage();
        float imageWidth = image ? image->getBoundingBox().size.width : 0.0f;
        // With 960 available and an image 200 wide, the text gets 960 - 200 - 10 = 750. The gap is
        // taken off without an image too, which gives 950.
        float widthLimit = getAvailableDisplaySize().width - imageWidth - kImageMessageGap;
        TString* fitted =
            text->length() == 0
                ? TString::create("")
                : TMetricUtils::getStringToFit(text, fontName, std::floor(style->getFontSize()), widthLimit);
        node = TNodeUtils::createLabelWithTTF(fitted, fontName, style->getFontSize(), style->getFontColor(),
                                              engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                              engine::TextVAlignment::TOP);
        if (!node) {
            return nullptr;
        }
    }
    node->setTag(MESSAGE_TAG);
    node->setLocalZOrder(1);
    return node;
}

engine::Node* TAlertUIBase::createButtonsPane() {
    TArray* buttons = getValidButtons();
    if (!buttons || buttons->count() == 0) {
        return nullptr;
    }
    const int count = buttons->count();
    // No number of buttons in a row (0) puts them all in one row, as a negative one does.
    const int inRow = settings()->getNumButtonsInRow();
    if (inRow <= 0 || inRow >= count) {
        return TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, kButtonGap, buttons);
    }
    TFlowLayoutView* column = createFlowView(LayoutAlignmentCenter, LayoutDirectionVertical);
    column->setVGap(kButtonRowGap);
    // With 5 buttons and 2 in a row, the rows start at 0, 2 and 4 and hold 2, 2 and 1 buttons;
    // std::min stops the last one at the count.
    for (int first = 0; first < count; first += inRow) {
        TFlowLayoutView* row = createFlowView(LayoutAlignmentCenter, LayoutDirectionHorizontal);
        row->setHGap(kButtonGap);
        for (int index = first; index < std::min(first + inRow, count); ++index) {
            // The unchecked cast relies on getValidButtons, which lets only TButton objects
            // through; an override must keep to nodes.
            row->addChild(static_cast<engine::Node*>(buttons->getObjectAtIndex(index)));
        }
        row->layout();
        column->addChild(row);
    }
    column->layout();
    return column;
}

// The data's own list stays untouched. Elements that are not a TButton fail the cast and are
// skipped.
TArray* TAlertUIBase::getValidButtons() {
    TArray* buttons = _alertData ? _alertData->getButtons() : nullptr;
    if (!buttons) {
        return nullptr;
    }
    TArray* valid = TArray::createWithCapacity(buttons->count() + 1);
    for (engine::Ref* element : *buttons) {
        auto* button = dynamic_cast<TButton*>(element);
        if (button && !button->getParent()) {
            valid->addObject(button);
        }
    }
    return valid;
}

engine::Size TAlertUIBase::getAvailableDisplaySize() {
    const engine::Size rendering = getRenderingSize();
    engine::Size available = _alertData ? settings()->getAvailableDisplaySize() : engine::Size::ZERO;
    // Each side of zero (or less) stands for that side of the rendering size.
    if (!(available.width > 0.0f)) {
        // The sides are handled apart: settings of 0 x 500 on a rendering size of 960 x 640 give
        // 960 x 500. The negated test also catches a width that is not a number.
        available.width = rendering.width;
    }
    if (!(available.height > 0.0f)) {
        available.height = rendering.height;
    }
    return available;
}

// The content is added to a new parent when it is too large, so it must not have one yet.
engine::Node* TAlertUIBase::wrapOversizedContent(engine::Node* content) {
    if (!content) {
        return nullptr;
    }
    const engine::Size size = content->getContentSize();
    const engine::Size available = getAvailableDisplaySize();
    if (size.width <= available.width && size.height <= available.height) {
        return content;
    }
    TScrollView* scroll = TScrollView::create();
    // Content of 400 x 1500 with 600 x 1000 available gets a view of 400 x 1000: a side that fits
    // keeps its size, so only the height is cut.
    scroll->setContentSize(
        engine::Size(std::min(size.width, available.width), std::min(size.height, available.height)));
    engine::Node* inner = scroll->getInnerContentNode();
    inner->setContentSize(size);
    content->setAnchorPoint(engine::Vec2::ZERO);
    content->setPosition(engine::Vec2::ZERO);
    inner->addChild(content);
    return scroll;
}

// Input -------------------------------------------------------------------------------------------------

bool TAlertUIBase::onTouchBegan(engine::Touch* touch) {
    // The handlers below pass the alert's answer back unchanged and answer false without an alert.
    // _alert is not retained, so it has to be cleared through setAlert before the alert goes if
    // the view can outlive it.
    return _alert && _alert->onTouchBegan(touch);
}
bool TAlertUIBase::onTouchMoved(engine::Touch* touch) {
    return _alert && _alert->onTouchMoved(touch);
}
bool TAlertUIBase::onTouchEnded(engine::Touch* touch) {
    return _alert && _alert->onTouchEnded(touch);
}
bool TAlertUIBase::onTouchCancelled(engine::Touch* touch) {
    return _alert && _alert->onTouchCancelled(touch);
}
bool TAlertUIBase::onGestureTap(TGestureTap* gesture) {
    return _alert && _alert->onGestureTap(gesture);
}
bool TAlertUIBase::onGestureLongPress(TGestureLongPress* gesture) {
    return _alert && _alert->onGestureLongPress(gesture);
}
bool TAlertUIBase::onGesturePan(TGesturePan* gesture) {
    return _alert && _alert->onGesturePan(gesture);
}
bool TAlertUIBase::onGesturePinch(TGesturePinch* gesture) {
    return _alert && _alert->onGesturePinch(gesture);
}
bool TAlertUIBase::onGestureRotation(TGestureRotation* gesture) {
    return _alert && _alert->onGestureRotation(gesture);
}
bool TAlertUIBase::onGestureSwipe(TGestureSwipe* gesture) {
    return _alert && _alert->onGestureSwipe(gesture);
}

void TAlertUIBase::onEnter() {
    // The view is two handlers in one object; each cast picks the base under which it is
    // registered, and onExit has to use the same two.
    registerOnEnter(this, static_cast<TTouchHandler*>(this));
    registerOnEnter(this, static_cast<TGestureHandler*>(this));
    TLayer::onEnter();
}

void TAlertUIBase::onExit() {
    // Taken off the overlay after its alert let it leave already.
    if (!isRunning()) {
        return;
    }
    TLayer::onExit();
    removeOnExit(static_cast<TGestureHandler*>(this));
    removeOnExit(static_cast<TTouchHandler*>(this));
}

} // namespace vexlo
