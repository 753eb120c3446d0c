/*
 * Turns touches into down, up and click events and keeps the matching child nodes visible. The
 * touch callbacks track one touch ID and call the fire methods, which change the look and the
 * flags before the do-forms tell the delegate. A touch that started inside and ends inside only
 * schedules a click; that step later fires the up event and then the click. Every node or margin
 * change ends in updateLayout, and the two static layout functions work purely by setting margins
 * on the buttons of an array.
 */
#include "Quillkit/Components/TButton.h"

#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Components/TButtonDelegate.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/ViewInputRegistration.h"

#include <algorithm>
#include <memory>

namespace vexlo {

namespace {

constexpr int kBgZOrder = 0;
constexpr int kBgActiveZOrder = 1;
constexpr int kIconZOrder = 2;
constexpr int kIconActiveZOrder = 3;
constexpr int kIconDisableZOrder = 4;
constexpr float kClickDelaySeconds = 0.001f;

void setVisibleIfPresent(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// Holds one reference for as long as an owner of the guard lives.
std::shared_ptr<engine::Ref> holdReference(engine::Ref* object) {
    // Copies of the guard share this single retain, so a closure holding one can be copied freely
    // and the release runs once, with the last copy.
    object->retain();
    return std::shared_ptr<engine::Ref>(object, [](engine::Ref* held) { held->release(); });
}

} // namespace

TButton* TButton::create() {
    auto* button = new TButton();
    if (!button->init()) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

TButton::~TButton() {
    engine::releaseAndClear(_icon);
    engine::releaseAndClear(_iconActive);
    engine::releaseAndClear(_iconDisable);
    engine::releaseAndClear(_bg);
    engine::releaseAndClear(_bgActive);
}

bool TButton::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _delegate = nullptr;
    for (engine::Node** field : {&_icon, &_iconActive, &_iconDisable, &_bg, &_bgActive}) {
        if (*field) {
            // A held node may have been moved to another parent since it was set; then only the
            // reference is dropped and the new parent keeps its child.
            if ((*field)->getParent() == this) {
                removeChild(*field, true);
            }
            engine::releaseAndClear(*field);
        }
    }
    _margin = InsetZero;
    _moveEventUpdateEnabled = true;
    _enable = true;
    _down = false;
    _up = false;
    _clicked = false;
    return true;
}

void TButton::replaceNode(engine::Node*& field, engine::Node* node, int localZOrder) {
    if (field == node) {
        return;
    }
    if (field) {
        engine::Node* old = field;
        // The field is cleared first, so code that runs during the removal no longer finds the old
        // node through the getter.
        field = nullptr;
        if (old->getParent() == this) {
            removeChild(old, true);
        }
        old->release();
    }
    if (node) {
        node->retain();
        field = node;
        addChild(node, localZOrder);
    }
    // Runs for null as well, so that taking away the largest icon shrinks the button.
    updateLayout();
}

void TButton::setIcon(engine::Node* icon) {
    replaceNode(_icon, icon, kIconZOrder);
}
void TButton::setIconActive(engine::Node* iconActive) {
    replaceNode(_iconActive, iconActive, kIconActiveZOrder);
}
void TButton::setIconDisable(engine::Node* iconDisable) {
    replaceNode(_iconDisable, iconDisable, kIconDisableZOrder);
}
void TButton::setBg(engine::Node* bg) {
    replaceNode(_bg, bg, kBgZOrder);
}
void TButton::setBgActive(engine::Node* bgActive) {
    replaceNode(_bgActive, bgActive, kBgActiveZOrder);
}

void TButton::setIcons(engine::Node* icon, engine::Node* iconActive) {
    setIcon(icon);
    setIconActive(iconActive);
}

void TButton::setBgs(engine::Node* bg, engine::Node* bgActive) {
    setBg(bg);
    setBgActive(bgActive);
}

void TButton::setBgsWithColors(const engine::Color4B& normal, const engine::Color4B& pressed) {
    setBgs(createSprite(normal), createSprite(pressed));
}

engine::Sprite* TButton::createSprite(const engine::Color4B& color) {
    engine::RenderTexture* target = engine::RenderTexture::create(10, 5);
    if (!target) {
        return nullptr;
    }
    // Colour bytes are mapped to the range 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
    target->beginWithClear(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    target->end();
    return engine::Sprite::createWithTexture(target->getTexture(), target->getSprite()->getTextureRect(),
                                             false);
}

void TButton::setMargin(const Inset& margin) {
    _margin = margin;
    updateLayout();
}

void TButton::setMargin(float left, float top, float right, float bottom) {
    setMargin(Inset(left, top, right, bottom));
}

void TButton::pack() {
    setMargin(InsetZero);
}

void TButton::setEnable(bool enable) {
    if (_enable == enable) {
        return;
    }
    _enable = enable;
    setVisibleIfPresent(_icon, enable);
    setVisibleIfPresent(_iconActive, false);
    setVisibleIfPresent(_iconDisable, !enable);
}

void TButton::updateLayout() {
    float width = 0.0f;
    float height = 0.0f;
    // Only icons determine the size, hidden ones included, so the button does not change size when
    // its look changes. With icons of 40 by 20 and 30 by 30 and a margin of 5 on each side, the
    // content is 50 by 40 and the centre (25, 20).
    for (engine::Node* icon : {_icon, _iconActive, _iconDisable}) {
        if (icon) {
            engine::Size size = icon->getBoundingBox().size;
            width = std::max(width, size.width);
            height = std::max(height, size.height);
        }
    }
    engine::Size content(width + _margin.left + _margin.right, height + _margin.top + _margin.bottom);
    setContentSize(content);

    engine::Vec2 centre(content.width / 2.0f, content.height / 2.0f);
    for (engine::Node* node : {_bg, _bgActive, _icon, _iconActive, _iconDisable}) {
        if (node) {
            node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            node->setPosition(centre);
        }
    }

    setVisibleIfPresent(_icon, _enable);
    setVisibleIfPresent(_iconActive, false);
    setVisibleIfPresent(_iconDisable, !_enable);
    setVisibleIfPresent(_bg, true);
    setVisibleIfPresent(_bgActive, false);

    // Backgrounds adapt to the finished size instead of contributing to it; counting them above
    // would stop the button from shrinking once they had been stretched.
    for (engine::Node* bg : {_bg, _bgActive}) {
        if (bg) {
            TNodeUtils::scaleToFit(bg, content);
        }
    }
}

void TButton::fireDownEvent() {
    // Moves inside the button call this again and again; the flag lets one press report down once.
    if (_down) {
        return;
    }
    // The normal background is hidden only when a pressed one can take its place; otherwise it
    // stays visible during the press. The icons below follow the same rule.
    if (_bgActive) {
        setVisibleIfPresent(_bg, false);
        _bgActive->setVisible(_enable);
    }
    if (_iconActive) {
        setVisibleIfPresent(_icon, false);
        _iconActive->setVisible(_enable);
    }
    _down = true;
    _up = false;
    if (_enable) {
        doFireDownEvent();
    }
}

void TButton::fireUpEvent() {
    // An up event needs a down before it, so repeated moves outside the button report it once.
    if (!_down || _up) {
        return;
    }
    if (_bg) {
        setVisibleIfPresent(_bgActive, false);
        _bg->setVisible(_enable);
    }
    if (_icon) {
        setVisibleIfPresent(_iconActive, false);
        _icon->setVisible(_enable);
    }
    // Also ends the claim to a click: a finger that slides off and back on can press the button
    // again, but its end then fires only an up event.
    _touchStartedInside = false;
    _up = true;
    _down = false;
    if (_enable) {
        doFireUpEvent();
    }
}

void TButton::fireClickEvent() {
    if (!_enable) {
        return;
    }
    // The delegate may drop the last reference to the button while it hears of the up event.
    engine::RetainedPtr<TButton> protector(this);
    // Reports the release first, so the delegate hears up before click. A click without a press,
    // as a swipe can cause, passes through here without an up event.
    fireUpEvent();
    // Repeated here because fireUpEvent returns early, leaving the flags alone, when the button
    // was not down.
    _touchStartedInside = false;
    _down = false;
    _up = false;
    _clicked = true;
    doFireClickEvent();
}

void TButton::doFireDownEvent() {
    if (_delegate) {
        _delegate->onButtonDown(this);
    }
}

void TButton::doFireUpEvent() {
    if (_delegate) {
        _delegate->onButtonUp(this);
    }
}

void TButton::doFireClickEvent() {
    if (_delegate) {
        _delegate->onButtonClick(this);
    }
}

bool TButton::isTrackedTouch(const engine::Touch* touch) const {
    return _hasTrackedTouch && touch->getID() == _trackedTouchID;
}

bool TButton::containsTouch(const engine::Touch* touch) const {
    return TNodeUtils::nodeContainsPoint(this, touch->getLocation());
}

bool TButton::onTouchBegan(engine::Touch* touch) {
    if (!_enable) {
        return false;
    }
    // Touches that start outside are tracked too, so that sliding onto the button can press it
    // while move updates are enabled. A second finger takes over the tracking, and later moves of
    // the first are ignored.
    _hasTrackedTouch = true;
    _trackedTouchID = touch->getID();
    if (containsTouch(touch)) {
        _touchStartedInside = true;
        fireDownEvent();
    } else {
        _touchStartedInside = false;
    }
    return false;
}

bool TButton::onTouchMoved(engine::Touch* touch) {
    if (!_enable || !isTrackedTouch(touch)) {
        return false;
    }
    bool inside = containsTouch(touch);
    if (_moveEventUpdateEnabled) {
        if (inside) {
            fireDownEvent();
        } else {
            fireUpEvent();
        }
    } else if (_touchStartedInside && !inside) {
        fireUpEvent();
    }
    return false;
}

bool TButton::onTouchEnded(engine::Touch* touch) {
    if (!_enable || !isTrackedTouch(touch)) {
        return false;
    }
    if (_touchStartedInside && containsTouch(touch)) {
        // The up event is not fired here: fireClickEvent sends it just before the click.
        scheduleClick();
        return true;
    }
    fireUpEvent();
    return false;
}

void TButton::scheduleClick() {
    // The step keeps the button alive until it has run (or is dropped unrun), so it never reaches a
    // button that its owner released in between.
    std::shared_ptr<engine::Ref> held = holdReference(this);
    // The step remembers its own number. If this tap gets 1 and cancelPendingClick or another tap
    // raises the counter to 2, the step finds 1 against 2 and does nothing.
    unsigned int serial = ++_clickSerial;
    TScheduler::scheduleFunction(
        [held, serial](float) {
            auto* button = static_cast<TButton*>(held.get());
            if (button->_clickSerial == serial) {
                button->fireClickEvent();
            }
        },
        kClickDelaySeconds);
}

void TButton::onEnter() {
    // The cast selects the touch handler base of the button; onExit has to pass the same pointer
    // to undo this registration.
    registerOnEnter(this, static_cast<TTouchHandler*>(this));
    engine::Node::onEnter();
}

void TButton::onExit() {
    engine::Node::onExit();
    removeOnExit(static_cast<TTouchHandler*>(this));
}

void TButton::layoutVertically(TArray* buttons, float vRatio, float minAspect) {
    // A negative horizontal ratio makes the side margin equal to the vertical one.
    layoutVertically(buttons, vRatio, -1.0f, minAspect);
}

void TButton::layoutHorizontally(TArray* buttons, float vRatio, float minAspect) {
    layoutHorizontally(buttons, vRatio, -1.0f, minAspect);
}

void TButton::layoutVertically(TArray* buttons, float vRatio, float hRatio, float minAspect) {
    if (!buttons) {
        return;
    }
    TButton* widest = nullptr;
    for (engine::Ref* element : *buttons) {
        auto* button = dynamic_cast<TButton*>(element);
        if (!button) {
            continue;
        }
        // Old margins are dropped before measuring; otherwise each new layout would add to the one
        // before.
        button->pack();
        float width = button->getContentSize().width;
        if (width > 0.0f && (!widest || width > widest->getContentSize().width)) {
            widest = button;
        }
    }
    // With no button wider than zero there is no common width to give, and the buttons stay
    // packed.
    if (!widest) {
        return;
    }
    engine::Size widestSize = widest->getContentSize();
    float vertical = widestSize.height * vRatio;
    float horizontal = hRatio < 0.0f ? vertical : widestSize.width * hRatio;
    float commonWidth = 2.0f * horizontal + widestSize.width;
    float commonHeight = 2.0f * vertical + widestSize.height;
    // A widest button of 100 by 20 with vRatio 0.5 and negative hRatio gives 120 by 40, an aspect
    // of 3. A minAspect of 4 widens that to 160, and a button 60 wide then gets side margins of
    // 50.
    if (commonWidth / commonHeight < minAspect) {
        commonWidth = commonHeight * minAspect;
    }
    for (engine::Ref* element : *buttons) {
        auto* button = dynamic_cast<TButton*>(element);
        if (!button) {
            continue;
        }
        engine::Size size = button->getContentSize();
        float around = size.height * vRatio;
        float side = (commonWidth - size.width) / 2.0f;
        button->setMargin(side, around, side, around);
    }
}

void TButton::layoutHorizontally(TArray* buttons, float vRatio, float hRatio, float minAspect) {
    if (!buttons) {
        return;
    }
    for (engine::Ref* element : *buttons) {
        auto* button = dynamic_cast<TButton*>(element);
        if (!button) {
            continue;
        }
        button->pack();
        engine::Size size = button->getContentSize();
        float vertical = size.height * vRatio;
        float side = hRatio < 0.0f ? vertical : size.width * hRatio;
        // Each button is judged alone. One of 20 by 20 with vRatio 0.5 and negative hRatio becomes
        // 40 by 40; a minAspect of 2 raises the side margin from 10 to 30, giving 80 by 40.
        if ((size.width + 2.0f * side) / (size.height + 2.0f * vertical) < minAspect) {
            side = ((size.height + 2.0f * vertical) * minAspect - size.width) / 2.0f;
        }
        button->setMargin(side, vertical, side, vertical);
    }
}

} // namespace vexlo
