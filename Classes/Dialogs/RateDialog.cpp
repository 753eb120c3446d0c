/*
 * Lays out a star picture, two lines of text and two buttons from the top down, and records the
 * player's answer. The layout makes the buttons that onButtonClick compares against, so it has to
 * run before a click can be recognised.
 */
#include "Classes/Dialogs/RateDialog.h"

#include "Classes/GameModel/Settings.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/App/UtilityHelper.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

namespace vexlo {

RateDialog* RateDialog::create() {
    auto* dialog = new RateDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

RateDialog::~RateDialog() {
    for (TButton** button : {&_laterButton, &_okButton}) {
        if (*button && (*button)->getDelegate() == this) {
            (*button)->setDelegate(nullptr);
        }
        engine::releaseAndClear(*button);
    }
}

bool RateDialog::init() {
    BaseGameDialog::init(true);
    return true;
}

TString* RateDialog::getTitle() {
    return TString::create("  ");
}

void RateDialog::layoutCenterPanel() {
    const engine::Size preferred = getPreferredSize();
    const float W = preferred.width;
    const float P = preferred.height;
    const float C = getAvailableSizeForCenter().height;
    engine::Node* container = TNodeUtils::createEmptyNode(engine::Size(W, C));

    if (engine::Sprite* star = TRcMgr::createSprite("popup-rate-star.png")) {
        const float own = star->getContentSize().width;
        // Scaled by width alone; the text below starts at P - W, so a picture higher than it is
        // wide would reach into it.
        star->setScale(own > 0.0f ? W / own : 1.0f);
        star->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        star->setPosition(engine::Vec2(W / 2.0f, P));
        container->addChild(star);
    }
    const float size = static_cast<float>(static_cast<int>(getScaleFactor() * 40.0f));
    engine::Label* lines[2] = {};
    const char* texts[2] = {"Please give us 5 stars", "rating as a gift!"};
    for (int i = 0; i < 2; ++i) {
        lines[i] = TNodeUtils::createLabelWithTTF(TString::create(texts[i]), "SegoeUI.ttf", size,
                                                  engine::Color4B(255, 255, 255, 255), engine::Size::ZERO,
                                                  engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        lines[i]->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        container->addChild(lines[i]);
    }
    const float firstHeight = lines[0]->getContentSize().height;
    lines[0]->setPosition(engine::Vec2(W / 2.0f, P - W));
    lines[1]->setPosition(engine::Vec2(W / 2.0f, P - W - firstHeight));
    const float band = P - W - firstHeight - lines[1]->getContentSize().height;

    // On a repeated layout the old buttons may still be held by the previous container, so they
    // stop reporting to this dialog before the fields move on to new ones.
    for (TButton** field : {&_laterButton, &_okButton}) {
        if (*field && (*field)->getDelegate() == this) {
            (*field)->setDelegate(nullptr);
        }
    }
    engine::assignRetained(_laterButton, createButton(TString::create("Later"), "popup-button-win.png",
                                                      "popup-button-win.png", 0.55f * band));
    engine::assignRetained(_okButton, createButton(TString::create("OK"), "popup-button-win.png",
                                                   "popup-button-win.png", 0.55f * band));
    _laterButton->setPosition(engine::Vec2(0.25f * W, 0.5f * band));
    _okButton->setPosition(engine::Vec2(0.75f * W, 0.5f * band));
    container->addChild(_laterButton);
    container->addChild(_okButton);

    if (TButton* close = getCloseButton()) {
        if (engine::Sprite* exit = TRcMgr::createSprite("popup-icon-exit2.png")) {
            const float own = exit->getContentSize().height;
            // The picture gets 0.8 of the close button's height: a button of 50 and a picture of
            // 80 give a factor of 0.5. If the picture is missing, the button keeps the icon it
            // had.
            close->setIcon(TLayoutUtils::createWrapperNode(
                exit, own > 0.0f ? 0.8f * close->getContentSize().height / own : 1.0f));
        }
    }
    setCenterPanelContent(container, false, false, 1);
}

TButton* RateDialog::createButton(TString* text, const char* frameName, const char* activeFrameName,
                                  float height) {
    return createPictureButton(text, frameName, activeFrameName, height, 0.8f);
}

engine::Node* RateDialog::createButtonPanel(float width, float height, engine::Node* button) {
    return createCentredPanel(width, height, button);
}

void RateDialog::onButtonClick(TButton* button) {
    // Nothing but the overlay may hold a rating dialog: keep it until the handler returns.
    retain();
    TObjectAutoRelease protector(this);
    if (button && button == _laterButton) {
        hide();
    } else if (button && button == _okButton) {
        hide();
        // The rating is marked as done on the press of OK, before the rating page is asked for and
        // whatever the player does there. Missing settings skip the mark but not the page; "Later"
        // leaves the mark untouched.
        if (Settings* settings = Settings::getInstance()) {
            settings->setRated(true);
        }
        UtilityHelper::getInstance()->rateUs();
    } else {
        BaseGameDialog::onButtonClick(button);
    }
}

} // namespace vexlo
