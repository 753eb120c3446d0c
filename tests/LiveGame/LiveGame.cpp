/*
 * Boots the whole application inside the process and drives it by hand: touches are injected, step
 * advances the clock and runs a frame, and settle repeats that until the table is at rest. Before
 * launching, start swaps process-wide sources (data folder, store path, shuffles, gesture clock,
 * Java classes, alerts) for its own, and shutDown puts them back or clears them, so only one game
 * can run at a time. The accessors walk from the delegate through the game manager to the layers
 * and views, and give null or zero where a link is absent.
 */
#include "LiveGame/LiveGame.h"

#include "Classes/CommonScene/MainLayer.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Host/JavaClasses/NativeMethods.h"
#include "Host/JavaClasses/NativeService.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Quillkit/Components/TScene.h"
#include "Quillkit/Input/TGestureClock.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/GLTestContext.h"
#include "Support/GameStartUp.h"
#include "Support/HeadlessDirector.h"
#include "Support/TemporaryFolder.h"

#include <algorithm>
#include <random>

namespace testing_support {

namespace {

// The one game in the process: the sources it replaced come back when it goes.
LiveGame* running = nullptr;
// Points at the running game's own seconds, so it must be null again before that object goes.
double* runningClock = nullptr;
// The gesture clock goes on from one game to the next: the recognizer outlives a game and would take
// a first tap for the second of a double tap if time went back.
double clockBase = 0.0;
constexpr double kSecondsBetweenGames = 60.0;

// Empties the current autorelease pool at once, for work done outside a frame.
void drain() {
    engine::AutoreleasePool::getCurrent().drain();
}

// The world point of a node's own point.
engine::Vec2 worldOf(const engine::Node* node, const engine::Vec2& local) {
    return node->convertToWorldSpace(local);
}

// Frames the table must stay settled for before an action counts as finished: a completed run's removal
// and a deal's last steps start a few frames after the move that caused them.
constexpr int kSettledFrames = 3;
// How far inside a pile's edge a finger lands that cannot reach the pile's top card.
constexpr float kEdgeInset = 10.0f;

} // namespace

// Only the options are stored here; nothing in the process changes until start is called.
LiveGame::LiveGame(LiveGameOptions options) : _options(std::move(options)) {}

LiveGame::~LiveGame() {
    shutDown();
}

// Empty until start has chosen the folder.
std::string LiveGame::getStoreFilePath() const {
    return _dataFolder.empty() ? std::string() : _dataFolder + "/" + engine::KeyValueStore::kFileName;
}

// The steps depend on their order: the store and clocks are redirected first, then the director
// and renderer are set up, then the Java classes, then the store is prepared, and only then does
// the application launch. Any return of false after the sources were replaced leaves the clean-up
// to the destructor.
bool LiveGame::start() {
    if (_started) {
        _failure = "started twice";
        return false;
    }
    // This return comes before _started is set, so the destructor of the refused object does
    // nothing and the other game keeps its sources.
    if (running) {
        _failure = "another live game is running in this process";
        return false;
    }
    // Set before the first replacement, so that shutDown also undoes a start that fails halfway.
    _started = true;
    running = this;

    // The data folder and the store file, before anything reads the store.
    if (_options.dataFolder.empty()) {
        _ownFolder = std::make_unique<TemporaryFolder>("live-game");
        _dataFolder = _ownFolder->path();
    } else {
        _dataFolder = _options.dataFolder;
    }
    // The old override and store path are read before they are overwritten, since shutDown has to
    // hand them back.
    _previousDataOverride = engine::DataFolder::getOverride();
    engine::DataFolder::setOverride(_dataFolder);
    _previousStorePath = engine::KeyValueStore::getInstance()->getFilePath();
    engine::KeyValueStore::getInstance()->setFilePath(engine::DataFolder::getPath() +
                                                      engine::KeyValueStore::kFileName);

    // Deterministic shuffles and gesture timing: both follow the game's own clock.
    auto generator = std::make_shared<std::mt19937>(_options.seed);
    // The lambda shares ownership of the generator, which therefore lives as long as the installed
    // source. Equal seeds give equal shuffles as long as the draws come in the same order.
    vexlo::TRandom::setSource([generator] { return static_cast<std::uint32_t>((*generator)()); });
    runningClock = &_gameSeconds;
    // The pointer is read at each call, so the gesture time moves on with every step and stands
    // still between frames.
    vexlo::TGestureClock::setSource([] { return clockBase + (runningClock ? *runningClock : 0.0); });

    _director = std::make_unique<HeadlessDirector>(_options.window);
    if (_options.useGL && GLTestContext::isAvailable()) {
        engine::Director::getInstance()->setOpenGLView(
            engine::ContextGLView::create("live game", _options.window));
        _gl = true;
    } else {
        // Headless means no pixels, also after an earlier test of the process installed the GL renderer.
        _restoreGL = engine::Renderer::getInstance()->isGLReady();
        // The check for a ready GL renderer has to come before this call, while the earlier
        // renderer is still the installed one; shutDown reinstalls it only if that check was true.
        engine::Renderer::installNull();
    }

    host::JavaClassesConfiguration classes;
    classes.system.dataFolder = _dataFolder;
    classes.system.screenWidthPixels = _options.screenWidthPixels;
    classes.system.screenHeightPixels = _options.screenHeightPixels;
    classes.system.screenDiagonalInches = _options.screenDiagonalInches;
    classes.system.screenFixed = true;
    classes.gameServices.dataFolder = _dataFolder;
    // Links are only logged: a test opens nothing on the desktop.
    classes.utility.ratingLink = "";
    classes.nativeService.ratingLink = "";
    host::registerJavaClasses(classes);
    // The presenter captures this object, so shutDown must remove it before the object is gone.
    // Each alert is kept as one line, its title and message joined by a colon.
    host::NativeService::setAlertPresenter([this](const host::NativeService::Alert& alert) {
        _alerts.push_back(alert.title + ": " + alert.message);
        return -1;
    });

    // Singletons that earlier tests of the process left behind: the start-up makes the game's own.
    releaseSingletonsBeforeStartUp();

    // The caller's preparation runs before the settings are loaded, so the tip flags are written
    // on top of whatever it put in the store. Both happen on the redirected folder.
    if (_options.tipsShown || _options.prepareStore) {
        if (_options.prepareStore) {
            _options.prepareStore();
        }
        if (_options.tipsShown) {
            vexlo::Settings::initSharedInstance();
            vexlo::Settings* settings = vexlo::Settings::getInstance();
            settings->setShowedUndoTip(true);
            settings->setShowedSwitchHintTip(true);
            settings->setShowedScrollTip(true);
            settings->setShowedFirstHint(true);
            settings->save();
            settings->release();
        }
        // The settings object and anything else made for the preparation is let go here, so that
        // the start-up builds its own managers from the saved store.
        releaseStrayManagers();
        drain();
    }

    // A TException is thrown as a pointer and becomes the failure text; exceptions of other types
    // pass through to the caller.
    try {
        engine_application_init(host::javaEnvOfThisThread());
    } catch (vexlo::TException* error) {
        _failure = std::string("the start-up threw: ") + error->getMessage()->getCString();
        return false;
    }
    _delegate = vexlo::TAppDelegateBase::getInstance();
    if (!_delegate) {
        _failure = "the start-up made no application";
        return false;
    }
    // The context attributes are set before the launch call, the order in which a platform's own
    // main would make these calls.
    _delegate->initGLContextAttrs();
    if (!_delegate->applicationDidFinishLaunching()) {
        _failure = "the application did not launch";
        return false;
    }
    // The overlay outlives a game (it is the process's), the director's hold on it does not: an earlier
    // game's overlay is put back, empty and sized for this screen, so that dialogs show again.
    if (vexlo::TNotificationNode* overlay = vexlo::TNotificationNode::getExistingInstance();
        overlay && !engine::Director::getInstance()->getNotificationNode()) {
        overlay->removeAllChildrenWithCleanup(true);
        vexlo::TScene::setupRootLayer(overlay);
        engine::Director::getInstance()->setNotificationNode(overlay);
    }
    if (!waitForPlayScene()) {
        return false;
    }
    // A first match that already has the wanted level is kept; only a different level costs a
    // second deal and a second wait.
    if (_options.level && *_options.level != getDifficultyLevel()) {
        getRootLayer()->onNewGame(*_options.level);
        if (!waitForPlayScene()) {
            return false;
        }
    }
    return true;
}

// The limit counts frames, not seconds: 30 * 30 is 900 frames, which is 30 s at the default 1/30 s
// a frame and 90 s of game time if frames were set to 0.1 s.
bool LiveGame::waitForPlayScene() {
    constexpr int kStartFrames = 30 * 30;
    for (int frame = 0; frame < kStartFrames; ++frame) {
        step();
        vexlo::ClassicGameMgr* manager = getGameMgr();
        // During loading the manager or the view may still be absent, so each is tested before the
        // table is asked. One settled frame is not enough, which is why settle then has to confirm
        // it over several.
        if (manager && manager->isDealt() && getGamePlayView() && isSettled()) {
            return settle();
        }
    }
    _failure = "no dealt table after 30 s";
    return false;
}

// Undoes start, and does nothing if start never got past its first checks. The application goes
// down first, while its director, Java classes and store are still in place; the sources it used
// are taken away afterwards.
void LiveGame::shutDown() {
    if (!_started) {
        return;
    }
    shutDownGame(_delegate);
    _delegate = nullptr;
    _director.reset();
    // True only when this game ran headless over a GL renderer that an earlier test had installed.
    if (_restoreGL) {
        GLTestContext::reinstall();
    }
    host::NativeService::setAlertPresenter({});
    engine::JavaClassRegistry::getInstance().removeAllClasses();
    vexlo::TRandom::setSource({});
    vexlo::TGestureClock::setSource({});
    runningClock = nullptr;
    // A game that ran for 125 s moves the base on by 185 s, so the next game's first touch is at
    // least 60 s later than the last one here.
    clockBase += _gameSeconds + kSecondsBetweenGames;
    engine::KeyValueStore::getInstance()->setFilePath(_previousStorePath);
    engine::DataFolder::setOverride(_previousDataOverride);
    // The temporary folder goes only after the store path and the override have stopped pointing
    // into it.
    _ownFolder.reset();
    running = nullptr;
    _started = false;
}

// Frames ---------------------------------------------------------------------------------------------------

void LiveGame::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame runs, so gesture code called during the frame already
        // sees the frame's end time. Touches injected between two steps carry the time of the
        // earlier one.
        _gameSeconds += _frameSeconds;
        engine::Director::getInstance()->mainLoop(_frameSeconds);
    }
}

// Without a play view the answer is false, so waiting also covers the time before the view exists.
// A missing moving controller or tableau does not hold the table back.
bool LiveGame::isSettled() const {
    vexlo::GamePlayView* view = getGamePlayView();
    if (!view) {
        return false;
    }
    if (view->getCardMovingCtrl() && view->getCardMovingCtrl()->isBusy()) {
        return false;
    }
    // While a winning effect exists the table never counts as settled, so after a win settle runs
    // to its limit unless the effect ends or the caller passes a done test.
    if (!view->isUserActionAllowed() || view->getWinningEffect()) {
        return false;
    }
    vexlo::TableAuxAreaView* tableau = view->getTableAuxAreaView();
    // A full suit still lying on the table means that its removal has yet to start, even if no
    // card is moving at this moment.
    return !(tableau && tableau->containFullSuit());
}

bool LiveGame::settle(float limitSeconds) {
    return settle(limitSeconds, nullptr);
}

// The done test comes before the settled test and before any frame, so a condition that already
// holds costs no time. A table at rest from the beginning returns after two steps, on the third
// look; one busy look sets the count back to zero. A limit of 0 gives false without looking at
// all.
bool LiveGame::settle(float limitSeconds, const std::function<bool()>& done) {
    const double until = _gameSeconds + limitSeconds;
    int settledFrames = 0;
    while (_gameSeconds < until) {
        if (done && done()) {
            return true;
        }
        if (isSettled()) {
            if (++settledFrames >= kSettledFrames) {
                return true;
            }
        } else {
            settledFrames = 0;
        }
        step();
    }
    return false;
}

// The game's pieces
// ------------------------------------------------------------------------------------------

vexlo::ClassicGameMgr* LiveGame::getGameMgr() const {
    // The cast gives null when the delegate's active manager is of another type, and the accessors
    // below pass that null on.
    return _delegate ? dynamic_cast<vexlo::ClassicGameMgr*>(_delegate->getGameMgr(vexlo::GameTypeActive))
                     : nullptr;
}

vexlo::RootLayer* LiveGame::getRootLayer() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getRootLayer() : nullptr;
}

vexlo::MainLayer* LiveGame::getMainLayer() const {
    vexlo::RootLayer* root = getRootLayer();
    return root ? root->getMainLayer() : nullptr;
}

vexlo::GamePlayView* LiveGame::getGamePlayView() const {
    vexlo::RootLayer* root = getRootLayer();
    return root ? root->getGamePlayView() : nullptr;
}

vexlo::Settings* LiveGame::getSettings() const {
    return dynamic_cast<vexlo::Settings*>(vexlo::TSettings::getExistingInstance());
}

vexlo::TButton* LiveGame::getBarButton(BarButton button) const {
    vexlo::MainLayer* main = getMainLayer();
    if (!main) {
        return nullptr;
    }
    switch (button) {
    case BarButton::Undo:
        return main->getButtonUndo();
    case BarButton::Hint:
        return main->getButtonHint();
    case BarButton::Game:
        return main->getButtonGame();
    case BarButton::Themes:
        return main->getButtonThemes();
    case BarButton::Settings:
        return main->getButtonSettings();
    }
    // Reached only by a value that is not one of the named buttons; a new button needs its own
    // case above.
    return nullptr;
}

// Points
// -------------------------------------------------------------------------------------------------------

engine::Vec2 LiveGame::cardPoint(const vexlo::UICard* card) const {
    // Null gives the zero point, which is also an ordinary world point, so a caller that must tell
    // them apart has to check the card itself.
    if (!card) {
        return engine::Vec2::ZERO;
    }
    const engine::Size size = card->getContentSize();
    const engine::Vec2 top = worldOf(card, engine::Vec2(size.width / 2.0f, size.height));
    const engine::Vec2 middle = worldOf(card, engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    vexlo::UIPile* pile = nullptr;
    // The card need not be a direct child of its pile: the walk goes up until it meets the nearest
    // one. A card outside any pile is treated as uncovered.
    for (engine::Node* up = card->getParent(); up && !pile; up = up->getParent()) {
        pile = dynamic_cast<vexlo::UIPile*>(up);
    }
    const vexlo::UICard* next = pile ? pile->getNextUICard(card) : nullptr;
    if (!next) {
        return middle;
    }
    const engine::Size nextSize = next->getContentSize();
    const engine::Vec2 nextTop = worldOf(next, engine::Vec2(nextSize.width / 2.0f, nextSize.height));
    // With this card's top at y 800 and the next card's top at 770, the strip is 30 high and the
    // finger lands at 785, on the part the next card leaves visible.
    const float strip = top.y - nextTop.y;
    // A strip this thin, or a next card lying level or higher, leaves nothing to aim at, so the
    // card's middle is used.
    if (strip <= 1.0f) {
        return middle;
    }
    return engine::Vec2(top.x, top.y - strip / 2.0f);
}

engine::Vec2 LiveGame::pilePoint(const vexlo::UIPile* pile) const {
    if (!pile) {
        return engine::Vec2::ZERO;
    }
    if (vexlo::UICard* top = pile->getTopUICard(false)) {
        // A long column scrolls: its top card may lie beyond the part shown, where a finger drops on
        // the column's nearest edge instead.
        engine::Vec2 point = cardPoint(top);
        const engine::Vec2 low = worldOf(pile, engine::Vec2::ZERO);
        const engine::Vec2 high =
            worldOf(pile, engine::Vec2(pile->getContentSize().width, pile->getContentSize().height));
        // A pile from y 100 to 700 keeps the point between 110 and 690, so a top card at 60 is
        // aimed at 110. A pile only 12 high gets an inset of 6, which brings both limits to its
        // middle.
        const float inset = std::min(kEdgeInset, (high.y - low.y) / 2.0f);
        // std::clamp requires an upper limit that is not below the lower one; the std::max holds
        // to that when rounding or a very low pile brings the two together.
        point.y = std::clamp(point.y, low.y + inset, std::max(low.y + inset, high.y - inset));
        return point;
    }
    const engine::Size size = pile->getContentSize();
    // An empty pile is aimed at where its first card would lie, at the top: a pile 600 high with
    // cards of 120 gives a local y of 540. The smaller of the two heights is taken, so a pile
    // shorter than a card gets its own middle.
    float cardHeight = size.height;
    if (vexlo::GamePlayView* view = getGamePlayView()) {
        cardHeight = std::min(cardHeight, view->getCardPreferredSize().height);
    }
    return worldOf(pile, engine::Vec2(size.width / 2.0f, size.height - cardHeight / 2.0f));
}

engine::Vec2 LiveGame::stockPoint() const {
    vexlo::GamePlayView* view = getGamePlayView();
    vexlo::StockAreaView* stock = view ? view->getStockAreaView() : nullptr;
    vexlo::UIPile* pile = stock ? stock->getStockTopCardPile() : nullptr;
    // When the stock reports no pile with a top card, its last pile stands in, so there is still a
    // place to tap.
    if (!pile && stock) {
        pile = stock->getUIPile(stock->getNumPiles() - 1);
    }
    if (!pile) {
        return engine::Vec2::ZERO;
    }
    const engine::Size size = pile->getContentSize();
    return worldOf(pile, engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

engine::Vec2 LiveGame::buttonPoint(BarButton button) const {
    vexlo::TButton* node = getBarButton(button);
    if (!node) {
        return engine::Vec2::ZERO;
    }
    const engine::Size size = node->getContentSize();
    return worldOf(node, engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

engine::Vec2 LiveGame::nodePoint(const engine::Node* node) const {
    if (!node) {
        return engine::Vec2::ZERO;
    }
    const engine::Size size = node->getContentSize();
    return worldOf(node, engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

bool LiveGame::isPointInside(const engine::Node* node, const engine::Vec2& point) {
    if (!node) {
        return false;
    }
    const engine::Vec2 local = node->convertToNodeSpace(point);
    const engine::Size size = node->getContentSize();
    // The left and bottom edges belong to the box and the right and top ones do not, so boxes that
    // touch share no point. The test is made in the node's own space, which takes its scale and
    // position into account.
    return local.x >= 0.0f && local.y >= 0.0f && local.x < size.width && local.y < size.height;
}

std::optional<engine::Vec2> LiveGame::emptyTablePoint() const {
    vexlo::GamePlayView* view = getGamePlayView();
    vexlo::TableAuxAreaView* tableau = view ? view->getTableAuxAreaView() : nullptr;
    if (!tableau) {
        return std::nullopt;
    }
    // The lowest empty point of the table's middle: below the columns where they end, else in a gap.
    const engine::Size size = tableau->getContentSize();
    // The odd number of columns puts one exactly on the middle line. Rows are the outer loop, so a
    // low point near the side is preferred to a higher one in the middle.
    constexpr int kColumns = 41;
    constexpr int kRows = 60;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // From the middle outwards.
            const int offset = (column + 1) / 2 * (column % 2 ? 1 : -1);
            // The offsets run 0, 1, -1, 2, -2 and so on to 20 and -20, which puts x between about
            // 0.01 and 0.99 of the width.
            const float x = size.width * (0.5f + float(offset) / float(kColumns));
            const float y = size.height * (float(row) + 0.5f) / float(kRows);
            const engine::Vec2 point = worldOf(tableau, engine::Vec2(x, y));
            // The view has the last word on what counts as empty; the screen test comes first
            // because the table may reach beyond the visible part.
            if (isPointOnScreen(point) && view->isTapOnTableauxEmptyArea(point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> LiveGame::labelText(const std::string& prefix) const {
    // Labels of the scene come before those of the overlay, so a match in the scene wins. An empty
    // prefix matches the first label found.
    for (engine::Label* label : findNodes<engine::Label>()) {
        const std::string text = label->getString();
        if (text.rfind(prefix, 0) == 0) {
            return text;
        }
    }
    return std::nullopt;
}

bool LiveGame::isPointOnScreen(const engine::Vec2& point) const {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + visible.width &&
           point.y < origin.y + visible.height;
}

// Touches
// ------------------------------------------------------------------------------------------------------

namespace {
// Every gesture uses this one finger, so it must be lifted before the next gesture begins.
constexpr int kFingerId = 0;
}

void LiveGame::touchDown(const engine::Vec2& point) {
    engine::InputInjector::touchBegan(kFingerId, point);
}

void LiveGame::touchMove(const engine::Vec2& point) {
    engine::InputInjector::touchMoved(kFingerId, point);
}

void LiveGame::touchUp(const engine::Vec2& point) {
    engine::InputInjector::touchEnded(kFingerId, point);
}

// The frame between down and up gives the press a length in game time, 1/30 s by default.
void LiveGame::tap(const engine::Vec2& point) {
    touchDown(point);
    step();
    touchUp(point);
    step();
}

// The two presses begin two frames apart, about 0.07 s by default. Longer frames stretch that gap:
// at 0.5 s a frame it is a full second, which a recognizer may no longer take for a double tap.
void LiveGame::doubleTap(const engine::Vec2& point) {
    tap(point);
    tap(point);
}

void LiveGame::drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    dragThrough({from, to}, steps);
}

// No points means no touch and no frame; a single point amounts to a tap.
void LiveGame::dragThrough(const std::vector<engine::Vec2>& points, int stepsPerLeg) {
    if (points.empty()) {
        return;
    }
    // Each leg needs at least one step, or the finger would lift at the end without ever having
    // moved there.
    stepsPerLeg = std::max(1, stepsPerLeg);
    touchDown(points.front());
    step();
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        const engine::Vec2 from = points[leg - 1];
        const engine::Vec2 to = points[leg];
        for (int i = 1; i <= stepsPerLeg; ++i) {
            // Counting starts at 1 because the finger is already at the leg's start, and the last
            // step lands on its end. A drag with the default 6 steps moves by sixths and takes 8
            // frames, with one for the press and one for the lift.
            touchMove(from + (to - from) * (float(i) / float(stepsPerLeg)));
            step();
        }
    }
    touchUp(points.back());
    step();
}

void LiveGame::swipe(const engine::Vec2& from, const engine::Vec2& to) {
    touchDown(from);
    step();
    touchMove(to);
    // No frame passes between the move and the lift, so the whole stroke happens within the one
    // frame after the press.
    touchUp(to);
    step();
}

// The Java side is paused before the delegate is told, and restore goes through the same two in
// reverse. A repeated call does nothing, so the notices stay paired. Neither runs a frame.
void LiveGame::minimise() {
    if (_background || !_delegate) {
        return;
    }
    _background = true;
    Java_com_quillkit_util_NativeService_nativePauseApp(host::javaEnvOfThisThread(), nullptr);
    _delegate->applicationDidEnterBackground();
}

void LiveGame::restore() {
    if (!_background || !_delegate) {
        return;
    }
    _background = false;
    _delegate->applicationWillEnterForeground();
    Java_com_quillkit_util_NativeService_nativeResumeApp(host::javaEnvOfThisThread(), nullptr);
}

// The model
// ------------------------------------------------------------------------------------------------------

vexlo::AreaCards* LiveGame::getStockCards() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getStockCards() : nullptr;
}

vexlo::AreaCards* LiveGame::getFoundationCards() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getFoundationCards() : nullptr;
}

vexlo::AreaCards* LiveGame::getTableAuxCards() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getTableAuxCards() : nullptr;
}

int LiveGame::getScore() const {
    // Zero also stands for a missing manager here and in the getters below, so it means something
    // only once start has succeeded.
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getScore() : 0;
}

int LiveGame::getMoves() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getMoves() : 0;
}

float LiveGame::getElapsedTime() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getElapsedTime() : 0.0f;
}

vexlo::DifficultyLevel LiveGame::getDifficultyLevel() const {
    vexlo::ClassicGameMgr* manager = getGameMgr();
    return manager ? manager->getDifficultyLevel() : vexlo::DifficultyLevel(0);
}

// The store
// --------------------------------------------------------------------------------------------------------

vexlo::SavedGame* LiveGame::loadQuickSave() const {
    return vexlo::SavedGame::load(vexlo::Settings::kQuickSaveMatchKey);
}

vexlo::SavedGame* LiveGame::loadQuickSaveFromFile() const {
    // Whatever goes wrong in reading or parsing the text ends as null, so a damaged save and an
    // absent one look the same to the caller.
    try {
        return vexlo::SavedGame::fromSavedText(storedStringInFile(vexlo::Settings::kQuickSaveMatchKey));
    } catch (...) {
        return nullptr;
    }
}

std::string LiveGame::storedString(const std::string& key) const {
    return engine::KeyValueStore::getInstance()->getStringForKey(key);
}

std::string LiveGame::storedStringInFile(const std::string& key) const {
    // A second store object is opened on the file for this one read, so the answer does not depend
    // on what the running game's store holds in memory.
    return engine::KeyValueStore(getStoreFilePath()).getStringForKey(key);
}

} // namespace testing_support
