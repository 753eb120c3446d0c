/*
 * Checks the root layer as a go-between for the game manager and the table, then as part of the
 * whole game. The first fixture puts the layer between a manager and a table that write their
 * calls into one shared journal, so a test can compare both the calls and their order across the
 * two. The second starts the game, draws one frame offscreen and compares chosen pixels with
 * colours worked out from the image files. The last test runs live games and asks the root layer
 * for a new deal at another level. Objects are reference counted, so the order of retain, release
 * and pool drain matters throughout.
 */
#include "Classes/CommonScene/RootLayer.h"

#include "Classes/CommonScene/MainLayer.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/GameMgr.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Director.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Support/GLTestContext.h"
#include "Support/GameStartUp.h"
#include "Support/LogCapture.h"
#include "Support/MatchTestRig.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/ReportedScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
using vexlo::RootLayer;

// The game manager as the root layer sees it: every call it forwards is written down with its
// arguments, and each answer is one the layer could not make up itself.
class RecordingGameMgr : public vexlo::GameMgr {
public:
    // The four objects are handed out again and again during a test, so the manager takes its own
    // reference on each and the destructor gives it back. The casts give the braced list a single
    // element type, which the loop needs.
    explicit RecordingGameMgr(Journal& journal) : _journal(journal) {
        stock = vexlo::AreaCards::create(vexlo::AreaTypeStock, 6);
        foundation = vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8);
        tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
        lastMove = vexlo::UICardMoveInfo::create();
        for (engine::Ref* object :
             {static_cast<engine::Ref*>(stock), static_cast<engine::Ref*>(foundation),
              static_cast<engine::Ref*>(tableau), static_cast<engine::Ref*>(lastMove)}) {
            object->retain();
        }
    }
    ~RecordingGameMgr() override {
        for (engine::Ref* object :
             {static_cast<engine::Ref*>(stock), static_cast<engine::Ref*>(foundation),
              static_cast<engine::Ref*>(tableau), static_cast<engine::Ref*>(lastMove)}) {
            object->release();
        }
    }

    // The root layer, for the state it is in when the match is quit.
    RootLayer* layer = nullptr;
    // What the yes/no queries return. A test runs the same call with true and with false, so a
    // layer that answered with a constant would fail one of the two rounds.
    bool answer = true;
    vexlo::AreaCards* stock = nullptr;         // retained
    vexlo::AreaCards* foundation = nullptr;    // retained
    vexlo::AreaCards* tableau = nullptr;       // retained
    vexlo::UICardMoveInfo* lastMove = nullptr; // retained
    // The arguments the test passes, named in the journal.
    const void* move = nullptr;
    // Both pointers are compared by address and not read through, so they hold no reference. The
    // test must keep the objects alive itself.
    const void* cards = nullptr;

    bool isRuleDraw3() const override { return ask("isRuleDraw3"); }
    void setRuleDraw3(bool on) override { note("setRuleDraw3", on); }
    bool isShowedUndoTip() const override { return ask("isShowedUndoTip"); }
    void setShowedUndoTip(bool on) override { note("setShowedUndoTip", on); }
    bool isShowedSwitchHintTip() const override { return ask("isShowedSwitchHintTip"); }
    void setShowedSwitchHintTip(bool on) override { note("setShowedSwitchHintTip", on); }
    bool isShowedScrollTip() const override { return ask("isShowedScrollTip"); }
    void setShowedScrollTip(bool on) override { note("setShowedScrollTip", on); }
    bool isShowedFirstHint() const override { return ask("isShowedFirstHint"); }
    void setShowedFirstHint(bool on) override { note("setShowedFirstHint", on); }
    bool isUXLeftHanded() const override { return ask("isUXLeftHanded"); }
    void setUXLeftHanded(bool on) override { note("setUXLeftHanded", on); }
    vexlo::AreaCards* getStockCards() const override { return give("getStockCards", stock); }
    vexlo::AreaCards* getFoundationCards() const override { return give("getFoundationCards", foundation); }
    vexlo::AreaCards* getTableAuxCards() const override { return give("getTableAuxCards", tableau); }
    bool onCardsWillDeal() override { return ask("onCardsWillDeal"); }
    void onCardsDealed() override { _journal.push_back("onCardsDealed()"); }
    bool onCardsWillMove(vexlo::UICardMoveInfo* info) override {
        return ask("onCardsWillMove(" + name(info) + ")");
    }
    void onCardsMoved(vexlo::UICardMoveInfo* info) override {
        _journal.push_back("onCardsMoved(" + name(info) + ")");
    }
    bool onCardsFaceWillToggle(vexlo::TArray* views, vexlo::UICardMoveInfo* info) override {
        return ask("onCardsFaceWillToggle(" + name(views) + ", " + name(info) + ")");
    }
    void onCardsFaceToggled(vexlo::TArray* views, vexlo::UICardMoveInfo* info) override {
        _journal.push_back("onCardsFaceToggled(" + name(views) + ", " + name(info) + ")");
    }
    bool onFirstUserAction() override { return ask("onFirstUserAction"); }
    void onTimePassed(float seconds) override {
        _journal.push_back("onTimePassed(" + std::to_string(seconds) + ")");
    }
    // The numbers here and below are arbitrary but distinct, so a getter of the layer wired to the
    // wrong manager call returns a visibly wrong value.
    int getScore() override { return give("getScore", 4321); }
    int getMoves() override { return give("getMoves", 765); }
    vexlo::UICardMoveInfo* getLastMove() override { return give("getLastMove", lastMove); }
    float getElapsedTime() override { return give("getElapsedTime", 98.5f); }
    void pauseStage() override { _journal.push_back("pauseStage()"); }
    void resumeStage() override { _journal.push_back("resumeStage()"); }
    // The entry includes the layer's state at the moment of the call, which shows whether the
    // stage had already ended when the match was quit. Without a layer it reads 0.
    void quitCurrentMatch() override {
        _journal.push_back("quitCurrentMatch() at state " + std::to_string(layer ? layer->getState() : 0));
    }
    void setDifficultyLevel(vexlo::DifficultyLevel level) override {
        _journal.push_back("setDifficultyLevel(" + std::to_string(level) + ")");
    }
    // The journal keeps whether a saved game came along, not which one: a new deal is told from a
    // resumed match by "null".
    void newMatch(vexlo::TSavedGame* saved) override {
        _journal.push_back(std::string("newMatch(") + (saved ? "saved" : "null") + ")");
    }

private:
    // Accepts a bare name or a call already spelled out with its arguments. "isRuleDraw3" is
    // written as "isRuleDraw3()", while "onCardsWillMove(move)" contains a bracket and stays as it
    // is.
    bool ask(const std::string& call) const {
        _journal.push_back(call.find('(') == std::string::npos ? call + "()" : call);
        return answer;
    }
    // Writes the call down and passes the value through unchanged, whether it is a number or a
    // pointer, so a test can compare a returned pointer by identity.
    template <typename Value>
    Value give(const char* call, Value value) const {
        _journal.push_back(std::string(call) + "()");
        return value;
    }
    void note(const char* call, bool on) const {
        _journal.push_back(std::string(call) + "(" + (on ? "true" : "false") + ")");
    }
    // Turns a pointer argument into a stable word for the journal. Null must be tested first: move
    // and cards start out null, so a null argument would otherwise be reported as "move". An
    // object the test did not register becomes "?", which makes the comparison fail.
    std::string name(const void* object) const {
        if (!object) {
            return "null";
        }
        return object == move ? "move" : object == cards ? "cards" : "?";
    }

    // A reference to the test's journal, which must outlive the manager. Being a reference, it can
    // also be written from the const getters.
    Journal& _journal;
};

// A table that writes down what the stage passes on to it.
class StageTable : public vexlo::GamePlayView {
public:
    // The constructor is private, so a table always comes out of here initialised and handed to
    // the autorelease pool. Whoever wants to keep it must retain it.
    static StageTable* create(Journal& journal) {
        auto* view = new StageTable(journal);
        view->init();
        view->autorelease();
        return view;
    }
    // Neither override calls the base class, so starting or stopping the stage leaves a journal
    // entry and sets nothing going on the table.
    void start() override { _journal.push_back("table:start"); }
    void stop() override { _journal.push_back("table:stop"); }

private:
    explicit StageTable(Journal& journal) : _journal(journal) {}
    Journal& _journal;
};

// The members are built in the order they are declared: the rig stands before the layer is
// created, and the journal exists before the manager binds to it. Changing that order would hand
// the manager a reference to a journal not yet constructed.
class RootLayerTest : public ::testing::Test {
protected:
    RootLayerTest() : _manager(new RecordingGameMgr(_journal)) {
        _layer = RootLayer::create();
        _layer->retain();
        _layer->setGameMgr(_manager);
        _layer->setGamePlayView(StageTable::create(_journal));
        // A plain pointer without a reference. The manager reads the layer's state through it when
        // the match is quit, so that call must not come after the layer has gone.
        _manager->layer = _layer;
    }
    ~RootLayerTest() override {
        // A test may have left the layer in the scene, which would keep it alive past the release
        // below. The layer goes before the manager it was given, and the pool is drained here,
        // while the journal that the table and the manager refer to still exists.
        _layer->removeFromParentAndCleanup(true);
        _layer->release();
        _manager->release();
        engine::AutoreleasePool::getCurrent().drain();
    }

    testing_support::MatchTestRig _rig;
    Journal _journal;
    RecordingGameMgr* _manager = nullptr; // owned
    RootLayer* _layer = nullptr;          // retained
};

// Driven by a table: the text of a case is its label and also the one journal entry it must
// produce. Each case runs twice, with the manager answering true and then false.
TEST_F(RootLayerTest, EveryForwardedOperationReachesTheManagerWithItsArgumentsAndBringsItsAnswerBack) {
    vexlo::UICardMoveInfo* move = vexlo::UICardMoveInfo::create();
    vexlo::TArray* cards = vexlo::TArray::create();
    _manager->move = move;
    _manager->cards = cards;
    RootLayer* layer = _layer;
    using Answer = std::function<std::string()>;
    const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    const auto none = [] { return std::string(); };
    // Answers of different types are turned into text so that one table can hold them all.
    struct Case {
        std::string call;
        Answer run;
        // The answer expected with the manager answering true, then false; empty for operations without one.
        std::string whenTrue;
        std::string whenFalse;
    };
    // Pointer getters are checked by identity against the manager's own object, so their text is
    // "true" in both rounds. The lambdas capture locals by reference and must not outlive this
    // test.
    const std::vector<Case> cases = {
        {"isRuleDraw3()", [&] { return flag(layer->isRuleDraw3()); }, "true", "false"},
        {"isShowedUndoTip()", [&] { return flag(layer->isShowedUndoTip()); }, "true", "false"},
        {"isShowedScrollTip()", [&] { return flag(layer->isShowedScrollTip()); }, "true", "false"},
        {"isUXLeftHanded()", [&] { return flag(layer->isUXLeftHanded()); }, "true", "false"},
        {"getStockCards()", [&] { return flag(layer->getStockCards() == _manager->stock); }, "true", "true"},
        {"getFoundationCards()", [&] { return flag(layer->getFoundationCards() == _manager->foundation); },
         "true", "true"},
        {"getTableAuxCards()", [&] { return flag(layer->getTableAuxCards() == _manager->tableau); }, "true",
         "true"},
        {"onCardsWillDeal()", [&] { return flag(layer->onCardsWillDeal()); }, "true", "false"},
        {"onCardsDealed()",
         [&] {
             layer->onCardsDealed();
             return none();
         },
         "", ""},
        {"onCardsWillMove(move)", [&] { return flag(layer->onCardsWillMove(move)); }, "true", "false"},
        {"onCardsMoved(move)",
         [&] {
             layer->onCardsMoved(move);
             return none();
         },
         "", ""},
        {"onCardsFaceWillToggle(cards, move)",
         [&] { return flag(layer->onCardsFaceWillToggle(cards, move)); }, "true", "false"},
        {"onCardsFaceToggled(cards, move)",
         [&] {
             layer->onCardsFaceToggled(cards, move);
             return none();
         },
         "", ""},
        {"onFirstUserAction()", [&] { return flag(layer->onFirstUserAction()); }, "true", "false"},
        {"getMoves()", [&] { return std::to_string(layer->getMoves()); }, "765", "765"},
        {"getLastMove()", [&] { return flag(layer->getLastMove() == _manager->lastMove); }, "true", "true"},
        {"getScore()", [&] { return std::to_string(layer->getScore()); }, "4321", "4321"},
        {"getElapsedTime()", [&] { return std::to_string(layer->getElapsedTime()); }, std::to_string(98.5f),
         std::to_string(98.5f)},
        {"setRuleDraw3(true)",
         [&] {
             layer->setRuleDraw3(true);
             return none();
         },
         "", ""},
        {"setShowedUndoTip(false)",
         [&] {
             layer->setShowedUndoTip(false);
             return none();
         },
         "", ""},
        {"isShowedSwitchHintTip()", [&] { return flag(layer->isShowedSwitchHintTip()); }, "true", "false"},
        {"setShowedSwitchHintTip(true)",
         [&] {
             layer->setShowedSwitchHintTip(true);
             return none();
         },
         "", ""},
        {"setShowedScrollTip(true)",
         [&] {
             layer->setShowedScrollTip(true);
             return none();
         },
         "", ""},
        {"isShowedFirstHint()", [&] { return flag(layer->isShowedFirstHint()); }, "true", "false"},
        {"setShowedFirstHint(false)",
         [&] {
             layer->setShowedFirstHint(false);
             return none();
         },
         "", ""},
        {"setUXLeftHanded(true)",
         [&] {
             layer->setUXLeftHanded(true);
             return none();
         },
         "", ""},
        {"onTimePassed(" + std::to_string(0.25f) + ")",
         [&] {
             // 0.25 has an exact binary form, and both sides print it through std::to_string, so
             // the entry is "onTimePassed(0.250000)" on either side.
             layer->onTimePassed(0.25f);
             return none();
         },
         "", ""},
        {"pauseStage()",
         [&] {
             // The layer's name for this operation differs from the manager's: requestPause
             // arrives as pauseStage, and requestResume below as resumeStage.
             layer->requestPause();
             return none();
         },
         "", ""},
        {"resumeStage()",
         [&] {
             layer->requestResume();
             return none();
         },
         "", ""},
    };
    for (const bool answer : {true, false}) {
        _manager->answer = answer;
        for (const Case& item : cases) {
            SCOPED_TRACE(item.call + (answer ? " answering true" : " answering false"));
            // Cleared before the run, so the comparison with a single-entry journal also catches a
            // second call or one sent to another method.
            _journal.clear();
            EXPECT_EQ(item.run(), answer ? item.whenTrue : item.whenFalse);
            EXPECT_EQ(_journal, Journal{item.call}) << "one call, nothing else";
        }
    }
}

TEST_F(RootLayerTest, ANewGameEndsTheStageThenQuitsSetsTheLevelAndDeals) {
    _layer->start();
    EXPECT_EQ(_layer->getState(), vexlo::GameStateStageRunning);
    // Drops the entry that starting the stage left, so the list below holds just what the new game
    // causes.
    _journal.clear();
    _layer->onNewGame(vexlo::DifficultyLevelFourSuits);
    // The order is the point of the check. The table stops first, the match is quit with the stage
    // already out of its running state, and the level is set before the deal that has to use it.
    // The enumerator for four suits prints as 3.
    EXPECT_EQ(_journal, (Journal{"table:stop", "quitCurrentMatch() at state 4", "setDifficultyLevel(3)",
                                 "newMatch(null)"}));
    // This manager merely notes newMatch and deals nothing, so no one starts the stage again and
    // it stays as the new game left it.
    EXPECT_EQ(_layer->getState(), vexlo::GameStateStageEnded);
}

TEST_F(RootLayerTest, LeavingTheRunningScenePausesAStartedStageAndComingBackResumesIt) {
    engine::Scene* scene = _rig.scene();
    scene->addChild(_layer);
    EXPECT_EQ(_layer->getState(), vexlo::GameStateIdle) << "the first entry changes nothing";
    _layer->start();
    EXPECT_EQ(_journal, Journal{"table:start"});

    // The fixture's own reference keeps the layer alive while it is outside the scene, so the same
    // object can be added again.
    _layer->removeFromParentAndCleanup(false);
    EXPECT_EQ(_layer->getState(), vexlo::GameStateStagePaused);
    scene->addChild(_layer);
    EXPECT_EQ(_layer->getState(), vexlo::GameStateStageRunning);
    _layer->removeFromParentAndCleanup(false);
    // Stopped while out of the scene: coming back must resume a paused stage, but must not revive
    // one that ended in the meantime.
    _layer->stop();
    scene->addChild(_layer);
    EXPECT_EQ(_layer->getState(), vexlo::GameStateStageEnded) << "an ended stage stays ended";

    // The layer's own timers and actions are not the engine's to pause: they still run while paused.
    bool ran = false;
    _layer->pause();
    // With a delay of zero the probe is due at the next step. It writes to a local variable, so
    // the step has to happen before the test returns.
    _layer->scheduleOnce([&ran](float) { ran = true; }, 0.0f, "probe");
    _rig.step(0.1f);
    EXPECT_TRUE(ran);
}

TEST_F(RootLayerTest, ALayerLetGoStopsBeingTheAudioListenerOnlyWhenItStillIs) {
    vexlo::TAudioMgr* audio = vexlo::TAudioMgr::getInstance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getDelegate(), _layer) << "the newest layer listens";
    RootLayer* first = RootLayer::create();
    first->retain();
    RootLayer* second = RootLayer::create();
    second->retain();
    // Takes away the references the pool still holds from create. After this the test holds the
    // last one on both layers, so each release below destroys its layer on the spot and the log
    // line appears at once.
    engine::AutoreleasePool::getCurrent().drain();
    ASSERT_EQ(audio->getDelegate(), second);

    testing_support::LogCapture log;
    // The older layer goes while the newer one listens. Clearing the slot without checking who is
    // in it would silence the newer layer.
    first->release();
    EXPECT_EQ(log.count("RootLayer is being deallocated..."), 1);
    EXPECT_EQ(audio->getDelegate(), second) << "a layer that no longer listens leaves the listener alone";
    second->release();
    EXPECT_EQ(log.count("RootLayer is being deallocated..."), 2);
    // The slot is left empty rather than handed back to the fixture's layer, which is still alive
    // but lost the role when the newer ones were created.
    EXPECT_EQ(audio->getDelegate(), nullptr) << "the listener going clears the slot";
}

// The play screen of the real start-up drawn offscreen after the first deal: a 540 × 960 window (points
// are pixels) on a screen reported as 1080 × 1920 at 5.5 in, compared with the pixels of the image files.
class RootLayerOffscreenTest : public ::testing::Test {
protected:
    ~RootLayerOffscreenTest() override {
        // The delegate is null when the test ended before the start-up returned one. The director
        // is reset in either case, after the game has been shut down.
        if (_delegate) {
            testing_support::shutDownGame(_delegate);
        }
        engine::Director::getInstance()->reset();
    }

    // Returns null when the file does not load, and callers must check. The image is handed to the
    // pool before loading, so a failed one is released as well. The result lives until the pool
    // drains, so a caller keeping it longer must retain it.
    static engine::Image* imageFile(const std::string& name) {
        auto* image = new engine::Image();
        image->autorelease();
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        return image->initWithImageFile(path) ? image : nullptr;
    }
    // The image's pixel at a point given as fractions of its size, y up from the bottom edge.
    static engine::Color4B pixelAt(const engine::Image* image, float fx, float fy) {
        // Scaling by size minus one keeps a fraction of 1 on the last pixel instead of one past
        // it. Rows count from the top, hence the flip: in a 101 by 201 image, (0.5, 0.25) is
        // column 50, row 150.
        return image->getPixel(int(fx * float(image->getWidth() - 1)),
                               int((1.0f - fy) * float(image->getHeight() - 1)));
    }

    testing_support::ReportedScreen _screen{1080, 1920, 5.5,
                                            testing_support::ReportedScreen::Service::MadeByStartUp};
    testing_support::TemporaryStore _store;
    testing_support::LogCapture _log;
    vexlo::TAppDelegateBase* _delegate = nullptr;
};

TEST_F(RootLayerOffscreenTest, TheBackdropTheTopCardsFacesAndTheBarAfterTheFirstDeal) {
    REQUIRE_GL_CONTEXT();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    const engine::Size window(540.0f, 960.0f);
    engine::ContextGLView* view = engine::ContextGLView::create("play", window);
    view->setDesignResolutionSize(window.width, window.height, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    testing_support::releaseSingletonsBeforeStartUp();
    try {
        // Stored in the member before the launch, so the destructor shuts the game down even when
        // the launch fails and the test returns early.
        _delegate = testing_support::runStartUpEntry();
        ASSERT_NE(_delegate, nullptr);
        ASSERT_TRUE(testing_support::launchGame(_delegate, 300));
    } catch (vexlo::TException* error) {
        FAIL() << error->getMessage()->getCString();
    }
    auto* game = dynamic_cast<vexlo::ClassicGameMgr*>(_delegate->getGameMgr(vexlo::GameTypeActive));
    ASSERT_NE(game, nullptr);
    RootLayer* root = game->getRootLayer();
    ASSERT_NE(root, nullptr);
    // The backdrop arithmetic below centres the image on the window, which is right as long as the
    // root layer fills it exactly.
    ASSERT_EQ(root->getContentSize(), window);
    vexlo::GamePlayView* table = root->getGamePlayView();
    ASSERT_TRUE(table->isUserActionAllowed()) << "the first deal is done";

    // Drawn once; the backdrop, card and bar checks all read this one picture.
    testing_support::RenderCapture shot(director->getRunningScene(), int(window.width), int(window.height));
    const char* folder = std::getenv("QUILLKIT_DATA_DIR");
    // An unset or empty variable means the current folder. The picture is saved before the colour
    // checks, so it is there to look at when one of them fails.
    const std::filesystem::path directory(folder && *folder ? folder : ".");
    std::filesystem::create_directories(directory);
    EXPECT_TRUE(shot.image().saveToFile((directory / "play-screen-first-deal.png").string()));

    // The side margins show the backdrop: an image larger than the layer, centred at its own size.
    vexlo::ThemeMgr* themes = vexlo::ThemeMgr::getInstance();
    // Styles count from zero and the file names from one: style 0 is backdrop-1.png.
    engine::Image* backdrop =
        imageFile("backdrop-" + std::to_string(int(themes->getBackDropStyle()) + 1) + ".png");
    ASSERT_NE(backdrop, nullptr);
    // Maps a window point, y up, to a pixel of the centred image, y down. With a 1024 by 1024
    // image, point (4, 300) gives column 4 - 270 + 512 = 246 and row 512 - (300 - 480) = 692. An
    // image smaller than the window would give coordinates outside it near the edges.
    const auto backdropAt = [&](const engine::Vec2& point) {
        return backdrop->getPixel(
            int(point.x - window.width / 2.0f + float(backdrop->getWidth()) / 2.0f),
            int(float(backdrop->getHeight()) / 2.0f - (point.y - window.height / 2.0f)));
    };
    for (const engine::Vec2 point : {engine::Vec2(4, 300), engine::Vec2(4, 600), engine::Vec2(535, 450)}) {
        EXPECT_THAT(shot.at(int(point.x), int(point.y)), testing_support::NearColor(backdropAt(point), 6))
            << "at " << point.x << ", " << point.y;
    }

    // Each column's top card shows its face, composed of stretched images: at a spot that no suit or
    // corner image covers, the face's background, or a court card's picture where it has one.
    const int faceStyle = int(themes->getCardFaceStyle()) + 1;
    engine::Image* front = imageFile("card-front-bg.png");
    engine::Image* back =
        imageFile("card-back-bg-" + std::to_string(int(themes->getCardBackStyle()) + 1) + ".png");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    // A suit image that failed to load is stored as null. The search then counts no spot as clear,
    // and the assertion after it reports the failure.
    std::vector<engine::Image*> marks;
    for (const char* suit : {"spades", "clubs", "diamonds", "hearts"}) {
        marks.push_back(imageFile(std::string("card-") + suit + ".png"));
        marks.push_back(imageFile(std::string("card-") + suit + "-corner.png"));
    }
    // A negative value means no spot has been found yet. It also ends the outer loop, since the
    // break below leaves just the inner one.
    float fx = -1.0f;
    float fy = -1.0f;
    for (float y = 0.03f; y < 0.5f && fx < 0.0f; y += 0.02f) {
        for (float x = 0.3f; x < 0.95f; x += 0.02f) {
            // A spot qualifies when the face is fully opaque there, all the suit and corner images
            // are fully transparent, and the face differs from the card back by more than 40.
            // Without the last condition a card still showing its back could pass. The images are
            // stretched over the card, so one pair of fractions fits them all.
            bool clear = pixelAt(front, x, y).a == 255;
            for (engine::Image* mark : marks) {
                clear = clear && mark && pixelAt(mark, x, y).a == 0;
            }
            if (clear && !::testing::Matches(testing_support::NearColor(pixelAt(back, x, y), 40))(
                             pixelAt(front, x, y))) {
                fx = x;
                fy = y;
                break;
            }
        }
    }
    ASSERT_GE(fx, 0.0f) << "a spot of the face no suit image covers";
    vexlo::TableAuxAreaView* tableau = table->getTableAuxAreaView();
    for (int column = 0; column < vexlo::TableAuxAreaView::kNumPiles; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        vexlo::UICard* top = tableau->getUIPile(column)->getTopUICard(false);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(top->isFaceUp());
        engine::Color4B expected = pixelAt(front, fx, fy);
        const vexlo::Card* card = top->getCard();
        if (card->getRank() >= vexlo::RankJack) {
            static const char* const courts[] = {"jack", "queen", "king"};
            const bool black = card->getSuit() == vexlo::SuitSpades || card->getSuit() == vexlo::SuitClubs;
            // The court names are indexed from RankJack, so a jack takes entry 0 and a king entry
            // 2. A king of hearts with face style 0 reads card-king-red-1.png.
            engine::Image* picture =
                imageFile(std::string("card-") + courts[card->getRank() - vexlo::RankJack] +
                          (black ? "-black-" : "-red-") + std::to_string(faceStyle) + ".png");
            ASSERT_NE(picture, nullptr);
            // The picture lies over the face background, so where it is fully opaque its colour is
            // the expected one; elsewhere the background's colour stands.
            if (pixelAt(picture, fx, fy).a == 255) {
                expected = pixelAt(picture, fx, fy);
            }
        }
        const engine::Size& size = top->getContentSize();
        // The fractions become a point inside the card and then a window point, so the same spot
        // is tested wherever the column has placed its top card.
        const engine::Vec2 at = top->convertToWorldSpace(engine::Vec2(size.width * fx, size.height * fy));
        EXPECT_THAT(shot.at(int(at.x), int(at.y)), testing_support::NearColor(expected, 16))
            << "rank " << card->getRank() << " at " << fx << ", " << fy;
    }

    // The bar's background shows between two buttons, along the bottom edge: its translucent image over
    // the backdrop.
    engine::Node* bar = root->getMainLayer()->getButtonBar();
    engine::Image* barImage = imageFile("button-bar-bg.png");
    ASSERT_NE(barImage, nullptr);
    const engine::Size barSize = bar->getContentSize();
    // The fractions are where five equal parts of the bar meet. The same fraction is used for the
    // point on screen and for the pixel of the bar's image.
    for (const float between : {0.2f, 0.4f, 0.6f, 0.8f}) {
        const engine::Vec2 at =
            bar->convertToWorldSpace(engine::Vec2(barSize.width * between, barSize.height / 2.0f));
        const engine::Color4B over = pixelAt(barImage, between, 0.5f);
        const engine::Color4B under = backdropAt(at);
        // Draws one channel of the bar over the backdrop. Source 200 with alpha 128 over target
        // 100 gives 200 * 128 / 255 = 100 plus 100 * 127 / 255 = 49, so 149. A premultiplied image
        // has its alpha in the colour already and must not be scaled again. Integer division
        // rounds down, which the tolerance below absorbs.
        const auto blend = [&](int source, int target) {
            const int covered = barImage->hasPremultipliedAlpha() ? source : source * over.a / 255;
            return static_cast<uint8_t>(std::min(255, covered + target * (255 - over.a) / 255));
        };
        const engine::Color4B expected(blend(over.r, under.r), blend(over.g, under.g), blend(over.b, under.b),
                                       255);
        EXPECT_THAT(shot.at(int(at.x), int(at.y)), testing_support::NearColor(expected, 12))
            << "between the buttons at " << between;
    }
}

// Quitting the match takes the root layer down with the play screen; the new deal must not reach back
// into it.
TEST(RootLayerLiveGameTest, ANewGameFromTheRootLayerDealsAtTheLevelAfterTheOldMatchsLayerWent) {
    const struct {
        std::uint32_t seed;
        vexlo::DifficultyLevel level;
        size_t suits;
    } cases[] = {{1000, vexlo::DifficultyLevelOneSuit, 1}, {3000, vexlo::DifficultyLevelFourSuits, 4}};
    for (const auto& deal : cases) {
        SCOPED_TRACE("seed " + std::to_string(deal.seed) + ", level " + std::to_string(deal.level));
        testing_support::LogCapture log;
        testing_support::LiveGameOptions options;
        options.seed = deal.seed;
        testing_support::LiveGame game(options);
        ASSERT_TRUE(game.start()) << game.getFailure();
        // The options set no level, so this confirms the starting one. It differs from both levels
        // asked for below, so each case is a real change.
        ASSERT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);

        // The layer is fetched for this one call and not kept, because the call ends with that
        // layer gone and a stored pointer would dangle.
        game.getRootLayer()->onNewGame(deal.level);
        game.step(3);
        ASSERT_TRUE(game.settle(30.0f));
        EXPECT_EQ(game.getDifficultyLevel(), deal.level);
        EXPECT_EQ(game.getMoves(), 0);
        EXPECT_EQ(testing_support::tableProblem(game), "");
        // Counts the distinct suits in the card model, so face-down cards count too. A fresh deal
        // has its cards in the stock and on the table, so those two areas are enough to tell one
        // suit from four.
        std::set<int> suits;
        for (const vexlo::AreaCards* area : {game.getStockCards(), game.getTableAuxCards()}) {
            for (int pile = 0; pile < area->getPileCount(); ++pile) {
                for (int i = 0; i < area->getPile(pile)->count(); ++i) {
                    suits.insert(area->getPile(pile)->getCard(i)->getSuit());
                }
            }
        }
        EXPECT_EQ(suits.size(), deal.suits);
    }
}

} // namespace
