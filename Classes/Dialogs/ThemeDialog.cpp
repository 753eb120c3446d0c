/*
 * Builds three rows of thumbnails and turns a touch on one of them into a change of style.
 * layoutCenterPanel calls initStylePanel once for each style type, which fills the retained arrays
 * indexed by type and puts the markers on the style in use. onTouchBegan tests a touch against
 * those same arrays, reports it with sendButtonEvent and hands the slot to placeMarkers. That
 * method moves the two markers at once and leaves the call on ThemeMgr to the scheduler. Until the
 * layout has run the arrays hold nulls, so the getters answer null and no panel takes a touch.
 */
#include "Classes/Dialogs/ThemeDialog.h"

#include "Classes/GameLayer/ThemeMgr.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

#include <string>

namespace vexlo {

namespace {

constexpr const char* kCategory = "Feature Theme Menu";
// Both format tables are indexed by _theme_style_type, so their order must follow the enum. The
// numbers in the names run from 1 while slots and styles run from 0: slot 2 of the backs loads
// card-back-bg-3.png and is reported as "Back Style 3".
const char* const kThumbnailFormats[3] = {"style_card_king_%d.png", "card-back-bg-%d.png",
                                          "popup-theme-backdrop-%d.png"};
const char* const kLabelFormats[3] = {"Face Style %d", "Back Style %d", "Back Drop %d"};

// The style arrives as a plain int and is cast to the enum its setter takes. A type that is
// neither face nor back is treated as a backdrop, the same fallback as in initStylePanel.
void applyStyle(int type, int style) {
    ThemeMgr* themes = ThemeMgr::getInstance();
    if (!themes) {
        return;
    }
    if (type == ThemeStyleTypeCardFace) {
        themes->setCardFaceStyle(static_cast<_card_image_style>(style));
    } else if (type == ThemeStyleTypeCardBack) {
        themes->setCardBackStyle(static_cast<_card_back_style>(style));
    } else {
        themes->setBackDropStyle(static_cast<_back_drop_style>(style));
    }
}

} // namespace

ThemeDialog* ThemeDialog::create() {
    auto* dialog = new ThemeDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Gives back the references taken with assignRetained in initStylePanel. The markers need this as
// much as the panels, since they may be attached to no thumbnail at all.
ThemeDialog::~ThemeDialog() {
    for (int type = 0; type < kPanels; ++type) {
        engine::releaseAndClear(_panels[type]);
        engine::releaseAndClear(_selected[type]);
        engine::releaseAndClear(_highlight[type]);
        for (engine::Node*& thumbnail : _thumbnails[type]) {
            engine::releaseAndClear(thumbnail);
        }
    }
}

bool ThemeDialog::init() {
    BaseGameDialog::init(false);
    return true;
}

TString* ThemeDialog::getTitle() {
    return TString::create("THEMES");
}

engine::Node* ThemeDialog::getPanel(_theme_style_type type) const {
    return type >= 0 && type < kPanels ? _panels[type] : nullptr;
}

// The index counts from 1 like the image names, not from 0 like the styles: index 1 answers slot
// 0, and 0 or 5 answers null.
engine::Node* ThemeDialog::getThumbnail(_theme_style_type type, int index) const {
    return type >= 0 && type < kPanels && index >= 1 && index <= kThumbnails ? _thumbnails[type][index - 1]
                                                                             : nullptr;
}

engine::Node* ThemeDialog::getSelectedMarker(_theme_style_type type) const {
    return type >= 0 && type < kPanels ? _selected[type] : nullptr;
}

engine::Node* ThemeDialog::getHighlightMarker(_theme_style_type type) const {
    return type >= 0 && type < kPanels ? _highlight[type] : nullptr;
}

void ThemeDialog::layoutCenterPanel() {
    const engine::Size preferred = getPreferredSize();
    const float W = preferred.width;
    const float H = preferred.height;
    // Equal sides count as landscape and get the narrower gap.
    const bool portrait = W < H;
    const float mx = 0.1f * W;
    const float top = 0.02f * H;
    const float bottom = 0.05f * H;
    const float gap = (portrait ? 0.01f : 0.005f) * H;
    const engine::Size available = getAvailableSizeForCenter();
    // Margins come from the preferred size, but the panels share what the centre really has. Three
    // panels have two gaps between them: with H and the available height both 1000 in portrait,
    // each panel gets (1000 - 20 - 50 - 20) / 3, about 303.
    const engine::Size panelSize(available.width - 2.0f * mx,
                                 (available.height - top - bottom - 2.0f * gap) / 3.0f);

    engine::Node* faces = initStylePanel(panelSize, ThemeStyleTypeCardFace, TString::create("Card style"));
    engine::Node* backs = initStylePanel(panelSize, ThemeStyleTypeCardBack, TString::create("Back style"));
    engine::Node* drops = initStylePanel(panelSize, ThemeStyleTypeBackDrop, TString::create("Backdrop"));
    engine::Node* column = TLayoutUtils::createVerticalView(LayoutAlignmentLeft, gap, faces, backs, drops);
    setCenterPanelContent(TLayoutUtils::createWrapperNode(column, Inset(mx, top, mx, bottom)), false, false,
                          1);
}

engine::Node* ThemeDialog::initStylePanel(const engine::Size& size, _theme_style_type type,
                                          TString* caption) {
    // An unknown type falls back to the backdrop, which keeps every array access below in range.
    const int kind = type >= 0 && type < kPanels ? type : ThemeStyleTypeBackDrop;
    const float W = getPreferredSize().width;
    const float thumbnailGap = 0.05f * W;
    const float captionGap = 0.13f * size.height;
    const float captionHeight = 0.22f * size.height;
    // The caption takes 22% of the height and the gap 13%, which leaves 65% for the thumbnails:
    // 66, 39 and 195 of a panel 300 high.
    const float rowHeight = size.height - captionHeight - captionGap;

    engine::Label* label = TNodeUtils::createLabelWithTTF(
        caption, "SegoeUI.ttf", static_cast<float>(static_cast<int>(50.0f * getScaleFactor())),
        engine::Color4B(20, 20, 20, 255), engine::Size::ZERO, engine::TextHAlignment::LEFT,
        engine::TextVAlignment::TOP);
    // The label is scaled to the caption height instead of being given a font size to match; a
    // label without height keeps scale 1, which avoids a division by zero.
    const float labelHeight = label->getContentSize().height;
    engine::Node* captionNode =
        TLayoutUtils::createWrapperNode(label, labelHeight > 0.0f ? captionHeight / labelHeight : 1.0f);

    TArray* thumbnails = TArray::create();
    for (int i = 0; i < kThumbnails; ++i) {
        TString* name = TString::createWithFormat(kThumbnailFormats[kind], i + 1);
        engine::Node* thumbnail = TRcMgr::createSprite(name);
        if (!thumbnail) {
            // A missing image still takes its slot. Touches and styles go by slot number, so
            // leaving one out would shift the thumbnails after it.
            thumbnail = TNodeUtils::createEmptyNode(engine::Size(1.0f, 1.0f));
        }
        engine::assignRetained(_thumbnails[kind][i], thumbnail);
        thumbnails->addObject(thumbnail);
    }
    engine::Node* row = TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, thumbnailGap, thumbnails);
    // The row is narrowed by t on both sides and the inset adds the same amount again, so the
    // framed row is as wide as the panel.
    const float t = 0.03f * size.width;
    engine::Node* stretched =
        TLayoutUtils::createWrapperNode(row, engine::Size(size.width - 2.0f * t, rowHeight), true);
    engine::Node* framed = TLayoutUtils::createWrapperNode(stretched, Inset(t, 0.0f, t, 0.0f));

    engine::Node* panel =
        TLayoutUtils::createVerticalView(LayoutAlignmentLeft, captionGap, captionNode, framed);
    engine::assignRetained(_panels[kind], panel);
    // The markers must be in place before the setCurrent call below, because placeMarkers takes
    // them from the arrays. An empty node stands in for a missing image.
    engine::Node* selected = TRcMgr::createSprite("popup-icon-selected.png");
    engine::Node* highlight = TRcMgr::createSprite("popup-icon-highlight.png");
    engine::assignRetained(_selected[kind],
                           selected ? selected : TNodeUtils::createEmptyNode(engine::Size::ZERO));
    engine::assignRetained(_highlight[kind],
                           highlight ? highlight : TNodeUtils::createEmptyNode(engine::Size::ZERO));

    ThemeMgr* themes = ThemeMgr::getInstance();
    if (themes) {
        if (kind == ThemeStyleTypeCardFace) {
            setCurrentFaceStyle(themes->getCardFaceStyle());
        } else if (kind == ThemeStyleTypeCardBack) {
            setCurrentBackStyle(themes->getCardBackStyle());
        } else {
            setCurrentBackDropStyle(themes->getBackDropStyle());
        }
    }
    return panel;
}

// Slots are numbered like the styles, 0 to 3; any other style answers slot 0. The type is not
// checked, so callers must pass 0 to 2.
engine::Node* ThemeDialog::thumbnailFor(int type, int style) const {
    return _thumbnails[type][style >= 1 && style <= 3 ? style : 0];
}

engine::Node* ThemeDialog::getFaceStyleNode(_card_image_style style) {
    return thumbnailFor(ThemeStyleTypeCardFace, style);
}

engine::Node* ThemeDialog::getBackStyleNode(_card_back_style style) {
    return thumbnailFor(ThemeStyleTypeCardBack, style);
}

engine::Node* ThemeDialog::getBackDropStyleNode(_back_drop_style style) {
    return thumbnailFor(ThemeStyleTypeBackDrop, style);
}

void ThemeDialog::setCurrentFaceStyle(_card_image_style style) {
    placeMarkers(ThemeStyleTypeCardFace, style);
}

void ThemeDialog::setCurrentBackStyle(_card_back_style style) {
    placeMarkers(ThemeStyleTypeCardBack, style);
}

void ThemeDialog::setCurrentBackDropStyle(_back_drop_style style) {
    placeMarkers(ThemeStyleTypeBackDrop, style);
}

// Reached from a touch and also from initStylePanel, so building a panel schedules a call with the
// style already in use. The scheduled function captures two ints by value and no pointer to the
// dialog, so it does not depend on the dialog still being there at the next tick.
void ThemeDialog::placeMarkers(int type, int style) {
    // The theme manager redraws the table: never inside the touch.
    TScheduler::scheduleFunctionNow([type, style](float) { applyStyle(type, style); });
    engine::Node* node = thumbnailFor(type, style);
    if (!node) {
        return;
    }
    const engine::Size size = node->getContentSize();
    if (engine::Node* highlight = _highlight[type]) {
        // Takes the marker off the thumbnail that had it before. The reference held in the array
        // keeps it alive while it has no parent.
        highlight->removeFromParent();
        highlight->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        highlight->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        const float own = highlight->getContentSize().height;
        // Fits the highlight to the thumbnail's height with 1% to spare above and below: a
        // thumbnail 200 high and an image 100 high give 2.04.
        highlight->setScale(own > 0.0f ? 1.02f * size.height / own : 1.0f);
        node->addChild(highlight);
    }
    if (engine::Node* selected = _selected[type]) {
        selected->removeFromParent();
        // The centre sits 0.3 of the mark's width in from the right and bottom edges, so the mark
        // hangs over the right edge: one 50 wide is centred 15 inside and reaches 10 beyond.
        const float offset = 0.3f * selected->getContentSize().width;
        selected->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        selected->setPosition(engine::Vec2(size.width - offset, offset));
        node->addChild(selected);
    }
}

bool ThemeDialog::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    for (int type = 0; type < kPanels; ++type) {
        if (!_panels[type] || !TNodeUtils::nodeContainsPoint(_panels[type], location)) {
            continue;
        }
        for (int i = 0; i < kThumbnails; ++i) {
            if (_thumbnails[type][i] && TNodeUtils::nodeContainsPoint(_thumbnails[type][i], location)) {
                const std::string label = TString::createWithFormat(kLabelFormats[type], i + 1)->getCString();
                sendButtonEvent(kCategory, label.c_str());
                placeMarkers(type, i);
                break;
            }
        }
        // A touch between the thumbnails changes nothing but is still taken by the panel; only
        // touches outside all three panels go on to the base dialog.
        return true;
    }
    return BaseGameDialog::onTouchBegan(touch);
}

} // namespace vexlo
