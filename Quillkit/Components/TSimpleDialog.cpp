#include "Quillkit/Components/TSimpleDialog.h"

#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <algorithm>

namespace vexlo {

namespace {

constexpr float kTopPanelPadding = 20.0f;
constexpr float kCloseButtonInset = 0.6f;

float heightOf(const engine::Node* node) {
    return node ? node->getContentSize().height : 0.0f;
}

engine::Node* newPanel() {
    engine::Node* panel = engine::Node::create();
    panel->retain();
    return panel;
}

} // namespace

TSimpleDialog::~TSimpleDialog() {
    if (_centerPanel) {
        _centerPanel->removeAllChildren();
    }
    engine::releaseAndClear(_topPanel);
    engine::releaseAndClear(_centerPanel);
    engine::releaseAndClear(_bottomPanel);
    engine::releaseAndClear(_titleNode);
    if (_closeButton && _closeButton->getDelegate() == this) {
        _closeButton->setDelegate(nullptr);
    }
    engine::releaseAndClear(_closeButton);
}

bool TSimpleDialog::init() {
    TDialog::init();
    for (engine::Node** panel : {&_topPanel, &_centerPanel, &_bottomPanel}) {
        if (*panel) {
            if ((*panel)->getParent() == this) {
                removeChild(*panel, true);
            }
            engine::releaseAndClear(*panel);
        }
        *panel = newPanel();
        addChild(*panel);
    }
    return true;
}

void TSimpleDialog::setTitleNode(engine::Node* titleNode) {
    if (_titleNode == titleNode) {
        return;
    }
    if (_titleNode) {
        _titleNode->removeFromParent();
    }
    engine::assignRetained(_titleNode, titleNode);
}

void TSimpleDialog::setCloseButton(TButton* closeButton) {
    if (_closeButton == closeButton) {
        return;
    }
    if (_closeButton) {
        _closeButton->removeFromParent();
        if (_closeButton->getDelegate() == this) {
            _closeButton->setDelegate(nullptr);
        }
    }
    engine::assignRetained(_closeButton, closeButton);
    if (closeButton) {
        closeButton->setDelegate(this);
    }
}

engine::Size TSimpleDialog::getAvailableSize() const {
    return getRenderingSize();
}

void TSimpleDialog::layoutTopPanel() {
    float s = getScaleFactor();
    float height = std::max(heightOf(_closeButton), heightOf(_titleNode)) + 2.0f * kTopPanelPadding * s;
    float width = getPreferredSize().width;
    _topPanel->setContentSize(engine::Size(width, height));
    if (_titleNode && _titleNode->getParent() == _topPanel) {
        _titleNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _titleNode->setPosition(engine::Vec2(width / 2.0f, height / 2.0f));
    }
    if (_closeButton && _closeButton->getParent() == _topPanel) {
        _closeButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _closeButton->setPosition(
            engine::Vec2(width - kCloseButtonInset * _closeButton->getContentSize().width, height / 2.0f));
    }
}

engine::Size TSimpleDialog::getAvailableSizeForCenter() const {
    engine::Size preferred = getPreferredSize();
    return engine::Size(preferred.width, preferred.height - heightOf(_topPanel) - heightOf(_bottomPanel));
}

void TSimpleDialog::setCenterPanelContent(engine::Node* content, bool shrink, bool grow,
                                          int verticalAlignment) {
    ENGINE_ASSERT(content, "TSimpleDialog::setCenterPanelContent() - Null content.");
    if (!content) {
        return;
    }
    engine::Size size = getAvailableSizeForCenter();
    engine::Size own = content->getContentSize();
    if (shrink && own.width < size.width && own.height < size.height) {
        size = own;
    }
    if (grow && own.width > size.width && own.height > size.height) {
        size = own;
    }
    bool mustFit = own.width > size.width || own.height > size.height;

    // The content may already be the panel's child; keep it alive while the panel is emptied.
    content->retain();
    _centerPanel->removeAllChildren();
    _centerPanel->setContentSize(size);
    _centerPanel->addChild(content);
    content->release();
    if (mustFit) {
        TNodeUtils::scaleToFitKeepRatio(content, size);
    }
    if (verticalAlignment > 0) {
        content->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        content->setPosition(engine::Vec2(size.width / 2.0f, size.height));
    } else if (verticalAlignment == 0) {
        content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        content->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    } else {
        content->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        content->setPosition(engine::Vec2(size.width / 2.0f, 0.0f));
    }
}

void TSimpleDialog::layout() {
    layoutTopPanel();
    layoutBottomPanel();
    layoutCenterPanel();
    TArray* panels = TArray::create(_topPanel, _centerPanel, _bottomPanel);
    TLayoutUtils::layoutVertically(this, panels, LayoutAlignmentCenter, 0.0f);
}

void TSimpleDialog::onButtonClick(TButton* button) {
    if (button && button == _closeButton) {
        setCancelled();
        hide();
        return;
    }
    TDialog::onButtonClick(button);
}

} // namespace vexlo
