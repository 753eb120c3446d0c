/*
 * Flies cards off the foundation piles, bouncing them along the floor of the root layer until they
 * leave at a side, with a trail texture shown on the heads-up layer. startCardJumpShow prepares
 * that overlay and then runs a loop: setupCardBeginJump picks a card, initJump chooses its
 * parabola, doJump flies it, and doAfterJump starts either a recoil or the next card. The steps
 * share the current card, the parabola's coefficients and vertex, the direction, the speed and the
 * damping, so a curve must be set before doJump reads it. Running out of cards and being stopped
 * both lead to finish, which fades the trail, informs the foundation and runs the caller's
 * continuation.
 */
#include "Classes/GameLayer/WinningEffect.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/HUDLayer.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardJumpAction.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/UICard.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/EaseIn.h"
#include "Engine/Scene/Actions/EaseOut.h"
#include "Engine/Scene/Actions/FadeTo.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/ScheduleFnTarget.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TGameMgr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace vexlo {

namespace {

constexpr int kJumpedCardsCapacity = 50;
constexpr int kScheduledTasksCapacity = 104;

constexpr float kHopVariation = 0.2f;
// Speed in rendering heights per second: on a rendering area 1000 high a card flies at about 3500
// units a second, before the variation of up to a tenth.
constexpr float kSpeedPerHeight = 3.5f;
constexpr float kSpeedVariation = 0.1f;
// Share of the width and height of a bounce that the next one keeps. Even with the largest upward
// variation, 0.7 becomes at most 0.84, so the bounces shrink.
constexpr float kNarrowDamping = 0.6f;
constexpr float kWideDamping = 0.7f;
constexpr float kDampingVariation = 0.2f;
constexpr float kLegEaseRate = 1.5f;

// A uniform draw in [0, limit).
float randomUpTo(float limit) {
    return engine::random01() * limit;
}

// The value changed by up to the fraction of itself, up or down with equal chance.
float varied(float value, float fraction) {
    // The draw from 0 to 1 is mapped to -1 to 1 first: for a value of 50 and a fraction of 0.2, a
    // draw of 0 gives 40, 0.5 gives 50 and one near 1 gives almost 60.
    return value * (1.0f + (2.0f * engine::random01() - 1.0f) * fraction);
}

int currentMatchID() {
    TAppDelegateBase* application = TAppDelegateBase::getInstance();
    TGameMgr* manager = application ? application->getGameMgr(GameTypeActive) : nullptr;
    return manager ? manager->getMatchID() : 0;
}

} // namespace

// Finds y = ax² + bx + c with its apex at the vertex and running through the point. A vertex of
// (2, 4) and the point (0, 0) give a = -1, b = 4, c = 0. The two x values must differ, otherwise
// both divisions have a zero denominator.
void SolveParabolaEquation(const engine::Vec2& vertex, const engine::Vec2& point, float& a, float& b,
                           float& c) {
    const float x1 = vertex.x;
    const float y1 = vertex.y;
    const float x2 = point.x;
    const float y2 = point.y;
    // A parabola is symmetric about its apex, so mirroring the point supplies the third point that
    // fixes the three coefficients: for a vertex at x = 2 and a point at x = 0, the mirror lies at
    // x = 4 with the same y.
    const float x3 = 2.0f * x1 - x2;
    const float y3 = y2;
    const float sq1 = x1 * x1;
    const float sq2 = x2 * x2;
    const float sq3 = x3 * x3;
    b = ((y3 - y1) * (sq2 - sq1) - (y2 - y1) * (sq3 - sq1)) /
        ((x3 - x1) * (sq2 - sq1) - (x2 - x1) * (sq3 - sq1));
    a = ((y3 - y1) * (x2 - x1) - (y2 - y1) * (x3 - x1)) / ((x2 - x1) * (sq3 - sq1) - (x3 - x1) * (sq2 - sq1));
    c = y1 - a * sq1 - b * x1;
}

WinningEffect* WinningEffect::create(GamePlayView* playView, const std::function<void()>& onFinished) {
    auto* effect = new WinningEffect();
    if (!effect->init(playView, onFinished)) {
        delete effect;
        return nullptr;
    }
    // The caller gets an autoreleased object and must retain it to keep it; the flight and fade
    // callbacks also hold the effect while they are pending.
    effect->autorelease();
    return effect;
}

WinningEffect::~WinningEffect() {
    engine::releaseAndClear(_playView);
    engine::releaseAndClear(_rootLayer);
    engine::releaseAndClear(_currentCard);
    engine::releaseAndClear(_jumpedCards);
    engine::releaseAndClear(_trailTexture);
    engine::releaseAndClear(_trailSprite);
    engine::releaseAndClear(_scheduledTasks);
}

bool WinningEffect::init(GamePlayView* playView, const std::function<void()>& onFinished) {
    engine::assignRetained(_playView, playView);
    _onFinishedAction = onFinished;
    _done = false;
    _stopped = false;
    engine::assignRetained(_jumpedCards, TArray::createWithCapacity(kJumpedCardsCapacity));
    engine::assignRetained(_scheduledTasks, TArray::createWithCapacity(kScheduledTasksCapacity));
    return true;
}

void WinningEffect::prepareOverlay() {
    _done = false;
    _stopped = false;
    if (TAppDelegateBase* application = TAppDelegateBase::getInstance()) {
        application->lockCurrentDeviceOrientation();
    }
    RootLayer* root = _playView ? TNodeUtils::findAncestorOfType<RootLayer>(_playView) : nullptr;
    engine::assignRetained(_rootLayer, root);
    // Without a root layer or its heads-up layer no trail is made; finish then finds no attached
    // sprite and completes at once, without a fade.
    if (_rootLayer && _rootLayer->getHUDLayer()) {
        const engine::Size size = _rootLayer->getContentSize();
        engine::RenderTexture* texture = engine::RenderTexture::create(
            static_cast<int>(size.width), static_cast<int>(size.height), engine::PixelFormat::RGBA8888);
        if (texture) {
            engine::assignRetained(_trailTexture, texture);
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture->getTexture());
            if (sprite) {
                // Anchor and position at the origin line the sprite up with the texture, which has
                // the size of the root layer. The vertical flip matches the upside-down row order
                // usual for render targets.
                sprite->setPosition(engine::Vec2(0.0f, 0.0f));
                sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
                sprite->setFlippedY(true);
                engine::assignRetained(_trailSprite, sprite);
                _rootLayer->getHUDLayer()->addChild(sprite);
            }
        } else {
            engine::log("Winning effect: no trail texture of %d x %d", static_cast<int>(size.width),
                        static_cast<int>(size.height));
        }
    }
    if (_playView && _playView->getFoundationAreaView()) {
        _playView->getFoundationAreaView()->onWinningEffectStart();
    }
}

void WinningEffect::start() {
    prepareOverlay();
    // The card-jump show would run here; the effect ends while its match is still current.
    const int matchID = currentMatchID();
    if (_playView && !_stopped && matchID == currentMatchID()) {
        onWinningEffectEnd();
    }
}

void WinningEffect::startCardJumpShow() {
    prepareOverlay();
    setupCardBeginJump();
}

void WinningEffect::onWinningEffectEnd() {
    engine::log("Winning effect ended (auto)!");
    stop();
}

void WinningEffect::jumpCardFromPile(UIPile*) {
    onWinningEffectEnd();
}

void WinningEffect::stop() {
    if (_stopped) {
        return;
    }
    // Set before finish, so that a flight callback arriving later returns early and launches no
    // further card.
    _stopped = true;
    finish();
}

engine::Vec2 WinningEffect::cardPosition() const {
    return _currentCard ? _currentCard->getPosition() : engine::Vec2();
}

engine::Size WinningEffect::cardSize() const {
    return _currentCard ? _currentCard->getContentSize() : engine::Size();
}

engine::Size WinningEffect::rootSize() const {
    return _rootLayer ? _rootLayer->getContentSize() : getRenderingSize();
}

void WinningEffect::setupCardBeginJump() {
    if (_stopped) {
        return;
    }
    // The previous card has left the screen by now. It is detached here but stays retained in the
    // list of jumped cards until the effect is destroyed.
    if (_currentCard) {
        _currentCard->stopAllActions();
        _currentCard->removeFromParent();
        engine::releaseAndClear(_currentCard);
    }
    FoundationAreaView* foundation = _playView ? _playView->getFoundationAreaView() : nullptr;
    UICard* card = foundation ? foundation->getRandomTopUICard() : nullptr;
    // An empty foundation is the normal end of the show.
    if (!card) {
        engine::log("No more card to jump. Finish()");
        finish();
        return;
    }
    HUDLayer* hud = _rootLayer ? _rootLayer->getHUDLayer() : nullptr;
    if (!hud) {
        engine::log("Winning effect: no heads-up layer to fly the cards on");
        finish();
        return;
    }
    // Retained before the foundation and the parent let go of the card, as theirs could be the
    // last references to it.
    engine::assignRetained(_currentCard, card);
    _jumpedCards->addObject(card);
    const engine::Size size = card->getContentSize();
    // Taken while the card is still attached, because the conversion to world space depends on its
    // parents. The result is in the root layer's space but is used as a position in the heads-up
    // layer, so the two must share an origin.
    const engine::Vec2 centre = _rootLayer->convertToNodeSpace(
        card->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
    foundation->onWinningCardJumpOut(card);
    // The foundation lets go only of a pile's top card; the card flies whatever else holds it.
    card->removeFromParent();
    hud->addChild(card);
    card->setPosition(centre);
    CardJumpAction::stampFace(_trailTexture, card, {centre});
    initJump();
    doJump();
}

// Picks direction, curve, speed and damping for a card's first flight; later bounces keep the
// direction and damping and derive their curve from the previous one.
void WinningEffect::initJump() {
    const engine::Size root = rootSize();
    const engine::Size rendering = getRenderingSize();
    const engine::Vec2 p = cardPosition();
    const bool leftHanded = _rootLayer && _rootLayer->isUXLeftHanded();
    if (!leftHanded) {
        _jumpToRight = true;
        // A right-handed layout favours flying left, on remainders 0 to 7, but a card in the
        // leftmost quarter goes right. With a root 1000 wide, a card at x = 200 flies right, while
        // one at x = 400 flies left in about eight of ten draws. The left-handed branch mirrors
        // this at three quarters of the width.
        if (p.x > 0.25f * root.width && TRandom::next() % 10 <= 7) {
            _jumpToRight = false;
        }
    } else {
        _jumpToRight = false;
        if (p.x < 0.75f * root.width && TRandom::next() % 10 <= 7) {
            _jumpToRight = true;
        }
    }
    const float hop = varied(root.height / 20.0f * getScaleFactor(), kHopVariation);
    // Horizontal reach per unit of hop: 1 to 1.5 on a root taller than wide, 1.5 to 3 otherwise,
    // so wider screens get flatter arcs.
    const float stretch = root.width < root.height ? 1.0f + randomUpTo(0.5f) : 1.5f + randomUpTo(1.5f);
    // The hop goes the way the card flies: an apex behind a card flying left would send it downhill at once.
    const float across = (_jumpToRight ? 1.0f : -1.0f) * hop * stretch;
    const bool risesFirst = TRandom::next() % 10 > 2;
    // Rising cards get an apex ahead of and above them; the others start at the apex and fall
    // straight away. From (500, 800) flying right with a hop of 50 and a stretch of 1.2, the apex
    // is (560, 850) in the first case; in the second it is (500, 800) and the curve runs through
    // (560, 750).
    if (risesFirst) {
        _vertex = engine::Vec2(p.x + across, p.y + hop);
        SolveParabolaEquation(_vertex, p, _a, _b, _c);
    } else {
        _vertex = p;
        SolveParabolaEquation(_vertex, engine::Vec2(p.x + across, p.y - hop), _a, _b, _c);
    }
    _speed = varied(kSpeedPerHeight * rendering.height, kSpeedVariation);
    _damping = rendering.width < rendering.height ? kNarrowDamping : kWideDamping;
    const float change = randomUpTo(kDampingVariation) * _damping;
    _damping += risesFirst ? change : -change;
}

// Splits the flight into one leg, or two when the card still has to pass the apex, and times each
// leg by the straight distance between its ends rather than by the length of the arc.
void WinningEffect::calcJumpTargetPts(engine::Vec2& firstPoint, engine::Vec2& secondPoint, int& count,
                                      float& firstSeconds, float& secondSeconds) const {
    const engine::Size root = rootSize();
    const engine::Size card = cardSize();
    const engine::Vec2 p = cardPosition();
    // The card is positioned by its centre, so half its height puts its lower edge at y = 0.
    const float landingY = card.height / 2.0f;
    secondPoint = engine::Vec2();
    secondSeconds = 0.0f;
    // A curvature of zero marks the last run after the bounces have died down. The target lies a
    // full card width past the side, so cardJumpOutOfScreen holds on arrival and the next card can
    // start.
    if (std::fabs(_a) < FLT_EPSILON) {
        count = 1;
        firstPoint = _jumpToRight ? engine::Vec2(root.width + card.width, landingY)
                                  : engine::Vec2(-card.width, landingY);
    } else {
        // Rounding can leave a parabola whose apex sits on the landing height a hair below it.
        const float discriminant = std::max(0.0f, _b * _b - 4.0f * _a * (_c - landingY));
        const float root1 = std::sqrt(discriminant);
        // The curve opens downwards, so with a negative a the minus root is the right-hand
        // crossing. For a = -1, b = 4, c = 0 and a landing height of 0, flying right lands at x =
        // 4 and flying left at x = 0.
        const float landingX = _jumpToRight ? (-_b - root1) / (2.0f * _a) : (root1 - _b) / (2.0f * _a);
        const engine::Vec2 landing(landingX, landingY);
        const bool passesApex = _jumpToRight ? p.x < _vertex.x : p.x >= _vertex.x;
        if (!passesApex) {
            count = 1;
            // An apex wholly beyond a side ends the flight there, since the landing would not be
            // seen; the test matches cardJumpOutOfScreen, so the next card follows.
            firstPoint = landing;
        } else if (_vertex.x + card.width / 2.0f < 0.0f || _vertex.x - card.width / 2.0f > root.width) {
            count = 1;
            firstPoint = _vertex;
        } else {
            count = 2;
            firstPoint = _vertex;
            secondPoint = landing;
        }
    }
    // Keeps the divisions below away from a zero or negative speed.
    const float speed = _speed > 0.0f ? _speed : 1.0f;
    firstSeconds = p.distance(firstPoint) / speed;
    if (count == 2) {
        secondSeconds = firstPoint.distance(secondPoint) / speed;
    }
}

void WinningEffect::doJump() {
    if (!_currentCard) {
        return;
    }
    engine::Vec2 firstPoint;
    engine::Vec2 secondPoint;
    int count = 0;
    float firstSeconds = 0.0f;
    float secondSeconds = 0.0f;
    calcJumpTargetPts(firstPoint, secondPoint, count, firstSeconds, secondSeconds);
    auto leg = [this](float seconds, const engine::Vec2& to, bool rising) -> engine::FiniteTimeAction* {
        CardJumpAction* flight = CardJumpAction::create(seconds, to, _a, _b, _c, _trailTexture);
        if (rising) {
            return engine::EaseIn::create(flight, kLegEaseRate);
        }
        return engine::EaseOut::create(flight, kLegEaseRate);
    };
    const engine::Vec2 p = cardPosition();
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(leg(firstSeconds, firstPoint, firstPoint.y > p.y));
    if (count == 2) {
        steps.push_back(leg(secondSeconds, secondPoint, secondPoint.y > firstPoint.y));
    }
    // The callback keeps the effect alive during the flight. Card and effect hold each other
    // meanwhile, until the sequence ends or the card's actions are stopped.
    TSharedObject<WinningEffect> self(this);
    steps.push_back(engine::CallFunc::create([self]() { self->doAfterJump(); }));
    _currentCard->stopAllActions();
    _currentCard->runAction(engine::Sequence::create(steps));
}

void WinningEffect::doAfterJump() {
    if (_stopped || !_currentCard) {
        return;
    }
    // Tested before the recoil, because a card can reach the floor beyond the side and satisfy
    // both; it then makes way for the next card instead of bouncing out of sight.
    if (cardJumpOutOfScreen()) {
        setupCardBeginJump();
    } else if (cardShouldRecoil()) {
        setupCardBeginRecoil();
    }
}

bool WinningEffect::cardJumpOutOfScreen() const {
    const engine::Vec2 p = cardPosition();
    const float halfWidth = cardSize().width / 2.0f;
    return p.x + halfWidth < 0.0f || p.x - halfWidth > rootSize().width;
}

bool WinningEffect::cardShouldRecoil() const {
    // A landing puts the lower edge at 0, and the tolerance of one unit absorbs rounding.
    return cardPosition().y - cardSize().height / 2.0f < 1.0f;
}

void WinningEffect::setupCardBeginRecoil() {
    if (_stopped || !_currentCard) {
        return;
    }
    const engine::Vec2 p = cardPosition();
    // The new half width and apex height are the old ones scaled by the damping. With an apex at
    // (560, 850), a landing at (800, 50) flying right and a damping of 0.6, the half width is 144
    // and the next apex (944, 510).
    const float halfWidth = std::fabs(_vertex.x - p.x) * _damping;
    const engine::Vec2 apex(p.x + (_jumpToRight ? halfWidth : -halfWidth), _vertex.y * _damping);
    // When the bounce gets narrower than a twentieth of the card's height, or its apex would lie
    // below the card, the curve becomes flat and the card leaves at half speed. This ends the
    // chain of bounces, and for a card with a height it also keeps a zero half width out of the
    // parabola solver.
    if (cardSize().height / 20.0f > halfWidth || apex.y < p.y) {
        _a = 0.0f;
        _b = 0.0f;
        _c = p.y;
        _speed *= 0.5f;
    } else {
        SolveParabolaEquation(apex, p, _a, _b, _c);
    }
    _vertex = apex;
    doJump();
    if (AudioMgr* audio = AudioMgr::getInstance()) {
        audio->playEffectCardRecoil();
    }
}

void WinningEffect::finish() {
    // The show can finish by itself; a stop afterwards must not fade again or run the action twice.
    if (_done) {
        return;
    }
    // Pending tasks are unscheduled before the array drops them, so that none fires into an effect
    // that has ended.
    for (engine::Ref* object : *_scheduledTasks) {
        static_cast<ScheduleFnTarget*>(object)->unschedule();
    }
    _scheduledTasks->removeAllObjects();
    engine::log("Finish winning effect");
    if (_currentCard) {
        _currentCard->stopAllActions();
        _currentCard->removeFromParent();
        engine::releaseAndClear(_currentCard);
    }
    _done = true;
    // The finishing action holds the effect until the fade is over, whoever else lets it go.
    TSharedObject<WinningEffect> self(this);
    auto whenFaded = [self]() {
        WinningEffect* effect = self.get();
        if (effect->_trailSprite) {
            effect->_trailSprite->removeFromParent();
        }
        if (effect->_playView) {
            if (FoundationAreaView* foundation = effect->_playView->getFoundationAreaView()) {
                foundation->onWinningEffectEnd();
            }
            effect->_playView->stopAllActions();
            effect->_playView->setVisible(false);
        }
        // The table holds the effect, and the effect its table (also in its continuation): once the
        // effect has ended it lets go of all three, so that neither keeps the other alive.
        std::function<void()> finished;
        // Swapped out before the call, so the effect no longer holds the continuation while it
        // runs.
        finished.swap(effect->_onFinishedAction);
        if (finished) {
            finished();
        }
        engine::releaseAndClear(effect->_rootLayer);
        engine::releaseAndClear(effect->_playView);
    };
    // The fade needs a sprite that is in the scene. In the other branch the ending runs
    // synchronously, so the continuation has already been called and the play view released when
    // finish returns.
    if (_trailSprite && _trailSprite->getParent()) {
        _trailSprite->runAction(engine::Sequence::createWithTwoActions(
            engine::FadeTo::create(kFadeSeconds, 0), engine::CallFunc::create(whenFaded)));
    } else {
        whenFaded();
    }
}

} // namespace vexlo
