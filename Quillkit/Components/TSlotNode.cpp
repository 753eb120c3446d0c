#include "Quillkit/Components/TSlotNode.h"

#include "Engine/Render/DrawNode.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Components/TMetricUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TSlotView.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <climits>
#include <vector>

namespace vexlo {

namespace {

constexpr int kBgZOrder = 0;
constexpr int kSelectedBgZOrder = 1;
constexpr int kExtraButtonZOrder = INT_MAX;
constexpr float kRoundedRadiusFraction = 0.15f;
constexpr float kRoundedSegmentsPerScale = 64.0f;
constexpr float kCloseButtonFraction = 0.23f;
const engine::Color4F kCloseOuter(1.0f, 1.0f, 1.0f, 0.8f);
const engine::Color4F kCloseInner(1.0f, 0.0f, 0.0f, 0.8f);

engine::DrawNode* shapeNode(const engine::Size& size) {
    engine::DrawNode* node = engine::DrawNode::create(engine::DrawNode::DEFAULT_LINE_WIDTH);
    node->setContentSize(size);
    return node;
}

} // namespace

TSlotNode::~TSlotNode() {
    engine::releaseAndClear(_bgNode);
    engine::releaseAndClear(_selectedBgNode);
    engine::releaseAndClear(_extraButton);
}

bool TSlotNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _selected = false;
    // Nodes given before stay children; the slot only lets go of them.
    engine::releaseAndClear(_bgNode);
    engine::releaseAndClear(_selectedBgNode);
    engine::releaseAndClear(_extraButton);
    _lastTouchLocation = engine::Vec2::ZERO;
    _touching = false;
    _touchMoved = false;
    return true;
}

TSlotView* TSlotNode::getSlotLayoutNode() const {
    return dynamic_cast<TSlotView*>(getParent());
}

void TSlotNode::setSelected(bool selected) {
    if (_selected == selected) {
        return;
    }
    if (TSlotView* grid = getSlotLayoutNode()) {
        const bool allowed = selected ? grid->canSelectSlot(this) : grid->canDeselectSlot(this);
        if (!allowed) {
            return;
        }
    }
    _selected = selected;
    onSelectionChange(selected);
}

void TSlotNode::onSelectionChange(bool selected) {
    engine::Node* shown = selected ? _selectedBgNode : _bgNode;
    engine::Node* hidden = selected ? _bgNode : _selectedBgNode;
    if (hidden) {
        hidden->setVisible(false);
    }
    if (shown) {
        repositionBgNode(shown);
        shown->setVisible(true);
    }
    if (TSlotView* grid = getSlotLayoutNode()) {
        grid->onSlotSelectionChange(this);
    }
}

void TSlotNode::setBgNode(engine::Node* node) {
    if (node) {
        node->retain();
    }
    if (_bgNode) {
        removeChild(_bgNode, true);
        _bgNode->release();
    }
    _bgNode = node;
    if (node) {
        addChild(node, kBgZOrder);
        repositionBgNode(node);
        node->setVisible(!_selected);
    }
}

void TSlotNode::setSelectedBgNode(engine::Node* node) {
    if (node) {
        node->retain();
    }
    if (_selectedBgNode) {
        removeChild(_selectedBgNode, true);
        _selectedBgNode->release();
    }
    _selectedBgNode = node;
    if (node) {
        addChild(node, kSelectedBgZOrder);
        repositionBgNode(node);
        node->setVisible(_selected);
    }
}

void TSlotNode::setExtraButton(engine::Node* node) {
    if (node) {
        node->retain();
    }
    if (_extraButton) {
        removeChild(_extraButton, true);
        _extraButton->release();
    }
    _extraButton = node;
    if (node) {
        addChild(node, kExtraButtonZOrder);
        repositionExtraButton(node);
    }
}

void TSlotNode::repositionBgNode(engine::Node* node) {
    if (!node) {
        return;
    }
    const engine::Size& slot = getContentSize();
    const engine::Size& size = node->getContentSize();
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setPosition(slot.width * 0.5f, slot.height * 0.5f);
    // A node without an extent keeps its scale rather than taking an infinite one.
    if (size.width > 0.0f) {
        node->setScaleX(slot.width / size.width);
    }
    if (size.height > 0.0f) {
        node->setScaleY(slot.height / size.height);
    }
}

void TSlotNode::repositionExtraButton(engine::Node* node) {
    if (!node) {
        return;
    }
    const engine::Size& slot = getContentSize();
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setPosition(slot.width, slot.height);
}

engine::DrawNode* TSlotNode::createBgNode(const engine::Color4F& fill, int borderWidth,
                                          const engine::Color4F& borderColor) {
    const engine::Size& size = getContentSize();
    engine::DrawNode* node = shapeNode(size);
    const engine::Vec2 corners[] = {engine::Vec2(0.0f, 0.0f), engine::Vec2(size.width, 0.0f),
                                    engine::Vec2(size.width, size.height), engine::Vec2(0.0f, size.height)};
    node->drawPolygon(corners, 4, fill, static_cast<float>(borderWidth), borderColor);
    return node;
}

engine::DrawNode* TSlotNode::createRoundedRectBgNode(const engine::Color4F& fill, int borderWidth,
                                                     const engine::Color4F& borderColor) {
    const float radius =
        static_cast<float>(static_cast<int>(getContentSize().width * kRoundedRadiusFraction));
    const auto segments = static_cast<unsigned int>(getScaleFactor() * kRoundedSegmentsPerScale);
    return createRoundedRectBgNode(radius, segments, fill, borderWidth, borderColor);
}

engine::DrawNode* TSlotNode::createRoundedRectBgNode(float radius, unsigned int segments,
                                                     const engine::Color4F& fill, int borderWidth,
                                                     const engine::Color4F& borderColor) {
    const engine::Size& size = getContentSize();
    engine::DrawNode* node = shapeNode(size);
    std::vector<engine::Vec2> outline(4u * segments + 1u);
    TMetricUtils::createRoundedRectPts(outline, size, radius, segments);
    node->drawPolygon(outline.data(), static_cast<int>(4u * segments), fill, static_cast<float>(borderWidth),
                      borderColor);
    return node;
}

engine::DrawNode* TSlotNode::createCloseButton() {
    const engine::Size& slot = getContentSize();
    const engine::Size size(static_cast<float>(static_cast<int>(slot.width * kCloseButtonFraction)),
                            static_cast<float>(static_cast<int>(slot.height * kCloseButtonFraction)));
    return createCloseButton(size, kCloseOuter, kCloseInner);
}

engine::DrawNode* TSlotNode::createCloseButton(const engine::Size& size, const engine::Color4F& outer,
                                               const engine::Color4F& inner) {
    engine::DrawNode* node = shapeNode(size);
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    node->drawDot(centre, static_cast<float>(static_cast<int>(size.width * 0.5f)), outer);
    node->drawDot(centre, static_cast<float>(static_cast<int>(size.width * 0.4f)), inner);
    node->drawSegment(engine::Vec2(centre.x * 0.6f, centre.y), engine::Vec2(centre.x * 1.4f, centre.y),
                      static_cast<float>(static_cast<int>(size.width * 0.1f)), outer);
    return node;
}

void TSlotNode::onExtraButtonTap(engine::Node* /*button*/, const engine::Vec2& /*location*/) {}

void TSlotNode::onTap(const engine::Vec2& /*location*/) {
    setSelected(!isSelected());
}

bool TSlotNode::isExtraButtonShown() const {
    return _extraButton && _extraButton->isVisible();
}

bool TSlotNode::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    bool inside = TNodeUtils::nodeContainsPoint(this, location);
    if (!inside && isExtraButtonShown()) {
        inside = TNodeUtils::nodeContainsPoint(_extraButton, location);
    }
    if (inside) {
        _lastTouchLocation = location;
    }
    _touching = inside;
    _touchMoved = false;
    return false;
}

bool TSlotNode::onTouchMoved(engine::Touch* touch) {
    if (!_touchMoved && TInputMgr::getInstance()->isTouchMoved(touch)) {
        _touchMoved = true;
    }
    _lastTouchLocation = touch->getLocation();
    return false;
}

bool TSlotNode::onTouchEnded(engine::Touch* touch) {
    if (_touching && !_touchMoved) {
        const engine::Vec2 location = touch->getLocation();
        // A protector: the tap may take the slot out of its grid.
        retain();
        if (isExtraButtonShown() && TNodeUtils::nodeContainsPoint(_extraButton, location)) {
            onExtraButtonTap(_extraButton, location);
        } else if (TNodeUtils::nodeContainsPoint(this, location)) {
            onTap(location);
        }
        release();
    }
    _touching = false;
    _touchMoved = false;
    return false;
}

bool TSlotNode::onTouchCancelled(engine::Touch* /*touch*/) {
    _touching = false;
    _touchMoved = false;
    return false;
}

} // namespace vexlo
