/*
 * Builds the frame that game dialogs share and offers subclasses helpers for pictures, buttons and
 * centred panels. init creates the background, title, close button, line and dim layer without
 * placing the top panel's parts; layoutTopPanel then sizes and places them from the preferred
 * size. Both ask virtual methods for the title and the size, so a subclass changes the frame by
 * overriding those. The line and the dim layer are held in retained fields, which a second init
 * replaces.
 */
#include "Classes/Dialogs/BaseGameDialog.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

#include <algorithm>
#include <climits>
#include <string>

namespace vexlo {

namespace {

constexpr float kGapRatio = 0.02f;
constexpr float kLargeScreenInches = 6.5f;
// Just under 1: getRoundedCornerBg rescales a frame only below this, so a factor of 1 leaves the
// frame as it is.
constexpr float kFullScale = 0.99999988f;
const engine::Color4B kTitleColor(20, 20, 20, 255);

// A null node counts as height 0, so a missing title or close button takes no room in the layout
// sums.
float heightOf(const engine::Node* node) {
    return node ? node->getContentSize().height : 0.0f;
}

} // namespace

BaseGameDialog::~BaseGameDialog() {
    engine::releaseAndClear(_decoration);
    engine::releaseAndClear(_dimLayer);
}

// Picks width and height as fractions of the available area, by diagonal in inches, then aspect,
// then orientation; equal sides count as landscape. For example, 1080 by 1920 on a small screen
// with a ratio above 1.6 gives 1080 × 0.85 × 0.97 = 890.46 and 1920 × 0.55 × 1.2 = 1267.2, so the
// result is 890 by 1267.
engine::Size BaseGameDialog::preferredSizeFor(const engine::Size& available) {
    const float w = available.width;
    const float h = available.height;
    const bool portrait = w < h;
    const float inches = TSysUtils::getRectSizeInInches(available);
    const float ratio = TSysUtils::getRectSizeRatio(available);
    float width = 0.0f;
    float height = 0.0f;
    if (inches > kLargeScreenInches) {
        if (ratio > 1.55f) {
            width = portrait ? 0.75f * w : 0.45f * w;
            height = portrait ? 0.6f * h : 0.85f * h;
        } else {
            width = portrait ? 0.7f * w : 0.5f * w;
            height = portrait ? 0.7f * h : 0.85f * h;
        }
    } else if (ratio > 1.6f) {
        width = portrait ? (w * 0.85f) * 0.97f : 0.55f * w;
        height = portrait ? (h * 0.55f) * 1.2f : 0.85f * h;
    } else {
        width = portrait ? (w * 0.85f) * 0.97f : 0.65f * w;
        height = portrait ? (h * 0.65f) * 1.2f : 0.85f * h;
    }
    // The casts drop the fraction, so the size is in whole units and never exceeds the computed
    // one.
    return engine::Size(static_cast<float>(static_cast<int>(width)),
                        static_cast<float>(static_cast<int>(height)));
}

engine::Size BaseGameDialog::getPreferredSize() const {
    return preferredSizeFor(getAvailableSize());
}

// Swaps only the held reference. Adding the layer to the dialog, or taking the old one out, is
// left to the caller, as init does around its call.
void BaseGameDialog::setDimmedLayer(engine::Node* layer) {
    engine::assignRetained(_dimLayer, layer);
}

bool BaseGameDialog::init(bool win) {
    TSimpleDialog::init();
    setCloseMode(TDialogCloseModeTapOutside);

    engine::SpriteFrame* frame = getRoundedCornerBg(win ? "popup-win.png" : "popup-portrait-bg.png");
    if (frame) {
        const engine::Size pixels = frame->getOriginalSizeInPixels();
        // The stretchable centre is the middle 60% on each axis, which leaves a fixed border of
        // 20% at every edge for the rounded corners. A frame 100 pixels wide keeps 20 on the left
        // and 20 on the right.
        const engine::Rect centre(0.2f * pixels.width, 0.2f * pixels.height, 0.6f * pixels.width,
                                  0.6f * pixels.height);
        setBg(engine::Scale9Sprite::createWithSpriteFrame(frame, centre));
    } else {
        engine::log("BaseGameDialog: no popup background frame");
    }

    TString* title = getTitle();
    // A null title still gives a label with empty text. The font size is cut to a whole number: a
    // scale factor of 0.5 gives 22.5, so 22.
    engine::Label* label = TNodeUtils::createLabelWithTTF(
        title ? title : TString::create(""), "SegoeUI-Semibold.ttf",
        static_cast<float>(static_cast<int>(45.0f * getScaleFactor())), kTitleColor, engine::Size::ZERO,
        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    setTitleNode(label);
    if (label) {
        getTopPanel()->addChild(label);
    }

    TButton* close = TButton::create();
    if (engine::Sprite* sprite = TRcMgr::createSprite("popup-button-close.png")) {
        const float spriteHeight = sprite->getContentSize().height;
        // The icon is scaled to 0.8 of the title label's height, so the label has to exist first.
        // A label 50 high and a sprite 80 high give 0.5; a sprite without height keeps scale 1 and
        // avoids a division by zero.
        const float scale = spriteHeight > 0.0f ? 0.8f * heightOf(label) / spriteHeight : 1.0f;
        close->setIcon(TLayoutUtils::createWrapperNode(sprite, scale));
    }
    setCloseButton(close);
    getTopPanel()->addChild(close);

    // On a repeated init the old line must leave the top panel before the field is cleared, or it
    // would stay on screen beside the new one. In the win style the field then stays null, which
    // layoutTopPanel takes as no line.
    if (_decoration) {
        _decoration->removeFromParent();
        engine::releaseAndClear(_decoration);
    }
    if (!win) {
        const engine::Size rendering = getRenderingSize();
        const char* name = rendering.width < rendering.height ? "popup-line-decoration.png"
                                                              : "popup-line-decoration-landscape.png";
        if (engine::Sprite* line = TRcMgr::createSprite(name)) {
            engine::assignRetained(_decoration, static_cast<engine::Node*>(line));
            getTopPanel()->addChild(line);
        }
    }

    // setDimmedLayer may have put in a layer that lives under another parent, so the old one is
    // removed only when it is a child of this dialog.
    if (_dimLayer) {
        _dimLayer->stopAllActions();
        if (_dimLayer->getParent() == this) {
            removeChild(_dimLayer, true);
        }
    }
    // The colour starts fully transparent; the opacity of 100 out of 255 set below gives the
    // visible dimming. The lowest possible drawing order keeps the layer behind the dialog's other
    // children.
    TLayerColor* dim = TNodeUtils::createBgNodeWithColor(engine::Color4B(0, 0, 0, 0), getRenderingSize());
    dim->setAnchorPoint(engine::Vec2::ZERO);
    dim->setPosition(engine::Vec2::ZERO);
    dim->setOpacity(100);
    dim->setLocalZOrder(INT_MIN);
    setDimmedLayer(dim);
    addChild(dim);
    return true;
}

// Stacks the panel from the bottom: line, gap, then a row shared by title and close button. With a
// preferred height of 1000 the gap is 20; a title of 60, a close button of 50 and a line of 10
// make the panel 60 + 40 + 10 = 110 high. The line's centre is at 5, the row starts at 30 and its
// centre is at 60.
void BaseGameDialog::layoutTopPanel() {
    const engine::Size preferred = getPreferredSize();
    const float gap = kGapRatio * preferred.height;
    if (_decoration) {
        const float width = _decoration->getContentSize().width;
        // The scale must be set before the bounding box is read below, because the box's height
        // includes it and the panel height is built from that.
        _decoration->setScale(width > 0.0f ? 0.9f * preferred.width / width : 1.0f);
    }
    engine::Node* title = getTitleNode();
    TButton* close = getCloseButton();
    const float closeHeight = heightOf(close);
    const float titleHeight = heightOf(title);
    const float decorationHeight = _decoration ? _decoration->getBoundingBox().size.height : 0.0f;

    engine::Node* panel = getTopPanel();
    const float panelWidth = preferred.width;
    panel->setContentSize(
        engine::Size(panelWidth, std::max(closeHeight, titleHeight) + 2.0f * gap + decorationHeight));

    float y = 0.0f;
    // Only nodes that are still children of the panel are placed; one that has been moved to
    // another parent keeps its position there.
    if (_decoration && _decoration->getParent() == panel) {
        _decoration->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _decoration->setPosition(engine::Vec2(panelWidth / 2.0f, decorationHeight / 2.0f + y));
        y = decorationHeight + gap;
    }
    const float titleY = titleHeight / 2.0f + y;
    if (title && title->getParent() == panel) {
        title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title->setPosition(engine::Vec2(panelWidth / 2.0f, titleY));
    }
    if (close && close->getParent() == panel) {
        close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The centre lies 0.9 of the button's width from the right edge, which leaves a margin of
        // 0.4 of its width. In a panel 800 wide, a button 50 wide is centred at 755 and ends at
        // 780.
        close->setPosition(engine::Vec2(panelWidth - 0.9f * close->getContentSize().width, titleY));
    }
}

// Expresses the node's origin in this dialog's coordinates, since the dim layer is a child of the
// dialog. The position is computed once, so it needs another call after the dialog or the node
// moves. The layer's size is not changed.
void BaseGameDialog::updateDimLayer(engine::Node* node) {
    if (!_dimLayer || !node) {
        return;
    }
    _dimLayer->setPosition(TNodeUtils::convertPtBetweenNodeSpaces(node, this, engine::Vec2::ZERO));
}

// A missing frame comes back as null, and init then logs it and sets no background.
engine::SpriteFrame* BaseGameDialog::getRoundedCornerBg(const char* frameName) {
    engine::SpriteFrame* frame = TRcMgr::getSpriteFrame(frameName);
    const float scale = getScaleFactor();
    if (frame && scale < kFullScale) {
        return TNodeUtils::scaleFrame(frame, scale);
    }
    return frame;
}

// Builds the normal face at index 0 and the pressed face at index 1 in the same way. A picture of
// 200 by 100 at height 50 becomes 100 wide, and a labelRatio of 0.7 makes its text 35 high.
TButton* BaseGameDialog::createPictureButton(TString* text, const char* frameName,
                                             const char* activeFrameName, float height, float labelRatio) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    const float size = static_cast<float>(static_cast<int>(getScaleFactor() * 40.0f));
    // Compares the names by content, since equal names may sit at different addresses. The null
    // tests come first because a std::string cannot be built from null.
    const bool samePicture = frameName && activeFrameName && std::string(frameName) == activeFrameName;
    const char* names[2] = {frameName, activeFrameName};
    const engine::Color4B colors[2] = {engine::Color4B(255, 255, 255, 255), kTitleColor};
    engine::Node* faces[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        engine::Label* label =
            TNodeUtils::createLabelWithTTF(text, "SegoeUI.ttf", size, colors[i], engine::Size::ZERO,
                                           engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        engine::Sprite* sprite = TRcMgr::createSprite(names[i]);
        engine::Node* face = nullptr;
        if (sprite) {
            if (i == 1 && samePicture) {
                sprite->setColor(engine::Color3B(166, 166, 166));
            }
            const engine::Size own = sprite->getContentSize();
            const float width = own.height > 0.0f ? own.width * height / own.height : 0.0f;
            face = TLayoutUtils::createWrapperNode(sprite, engine::Size(width, height), true);
        } else {
            // Without the picture a square of the button's height takes its place, so the label
            // still has a face to sit on.
            face = TNodeUtils::createEmptyNode(engine::Size(height, height));
        }
        const float labelHeight = label->getContentSize().height;
        label->setScale(labelHeight > 0.0f ? labelRatio * height / labelHeight : 1.0f);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(
            engine::Vec2(face->getContentSize().width / 2.0f, face->getContentSize().height / 2.0f));
        face->addChild(label);
        faces[i] = face;
    }
    button->setIcons(faces[0], faces[1]);
    return button;
}

// Returns an empty node, not null, for a missing image, so callers can pass the result straight on
// as an icon.
engine::Node* BaseGameDialog::createImageOfHeight(const char* name, float height) {
    engine::Sprite* sprite = TRcMgr::createSprite(name);
    if (!sprite) {
        return engine::Node::create();
    }
    const float own = sprite->getContentSize().height;
    return TLayoutUtils::createWrapperNode(sprite, own > 0.0f ? height / own : 1.0f);
}

TButton* BaseGameDialog::createIconButtonOfHeight(const char* normalImage, const char* activeImage,
                                                  float height) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    button->setIcons(createImageOfHeight(normalImage, height), createImageOfHeight(activeImage, height));
    return button;
}

// A null node still gives a panel of the full size, so the space in the surrounding layout is
// kept.
engine::Node* BaseGameDialog::createCentredPanel(float width, float height, engine::Node* node) {
    engine::Node* panel = TNodeUtils::createEmptyNode(engine::Size(width, height));
    if (node) {
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(engine::Vec2(0.5f * width, 0.5f * height));
        panel->addChild(node);
    }
    return panel;
}

// Null when there is no app delegate yet, so callers have to test the result.
TGameMgr* BaseGameDialog::getActiveGameMgr() {
    TAppDelegateBase* app = TAppDelegateBase::getInstance();
    return app ? app->getGameMgr(GameTypeActive) : nullptr;
}

void BaseGameDialog::sendButtonEvent(const char* category, const char* label) {
    GoogleAnalyticsHelper::getInstance()->sendEvent(category, "button", label, 1);
}

} // namespace vexlo
