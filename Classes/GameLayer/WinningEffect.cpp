#include "Classes/GameLayer/WinningEffect.h"

#include "Classes/CommonScene/HUDLayer.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/UICard.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/FadeTo.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/ScheduleFnTarget.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/TGameMgr.h"

namespace vexlo {

namespace {

constexpr int kJumpedCardsCapacity = 50;
constexpr int kScheduledTasksCapacity = 104;

int currentMatchID() {
    TAppDelegateBase* application = TAppDelegateBase::getInstance();
    TGameMgr* manager = application ? application->getGameMgr(GameTypeActive) : nullptr;
    return manager ? manager->getMatchID() : 0;
}

} // namespace

void SolveParabolaEquation(const engine::Vec2& vertex, const engine::Vec2& point, float& a, float& b,
                           float& c) {
    const float x1 = vertex.x;
    const float y1 = vertex.y;
    const float x2 = point.x;
    const float y2 = point.y;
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

void WinningEffect::start() {
    _done = false;
    _stopped = false;
    if (TAppDelegateBase* application = TAppDelegateBase::getInstance()) {
        application->lockCurrentDeviceOrientation();
    }
    RootLayer* root = _playView ? TNodeUtils::findAncestorOfType<RootLayer>(_playView) : nullptr;
    engine::assignRetained(_rootLayer, root);
    if (_rootLayer && _rootLayer->getHUDLayer()) {
        const engine::Size size = _rootLayer->getContentSize();
        engine::RenderTexture* texture = engine::RenderTexture::create(
            static_cast<int>(size.width), static_cast<int>(size.height), engine::PixelFormat::RGBA8888);
        if (texture) {
            engine::assignRetained(_trailTexture, texture);
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture->getTexture());
            if (sprite) {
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
    // The card-jump show would run here; the effect ends while its match is still current.
    const int matchID = currentMatchID();
    if (_playView && !_stopped && matchID == currentMatchID()) {
        onWinningEffectEnd();
    }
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
    _stopped = true;
    finish();
}

void WinningEffect::finish() {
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
        finished.swap(effect->_onFinishedAction);
        if (finished) {
            finished();
        }
        engine::releaseAndClear(effect->_rootLayer);
        engine::releaseAndClear(effect->_playView);
    };
    if (_trailSprite && _trailSprite->getParent()) {
        _trailSprite->runAction(engine::Sequence::createWithTwoActions(
            engine::FadeTo::create(kFadeSeconds, 0), engine::CallFunc::create(whenFaded)));
    } else {
        whenFaded();
    }
}

} // namespace vexlo
