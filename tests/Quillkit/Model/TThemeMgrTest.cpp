/*
 * Checks that the theme manager keeps to one instance, which a game may supply as a subclass, and
 * that its alert set-ups colour the right view. Two of the instance tests release the shared
 * manager to get an empty slot, so they must end in a state where a plain one can be made again.
 * The alert tests take their views from a rig; one runs ten set-ups from a table and also watches
 * the view that must not change.
 */
#include "Quillkit/Model/TThemeMgr.h"

#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Support/AlertTestRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vexlo::TThemeMgr;

TEST(TThemeMgrTest, TheFirstUseMakesTheOneInstance) {
    TThemeMgr* themeMgr = TThemeMgr::getInstance();
    ASSERT_NE(themeMgr, nullptr);
    EXPECT_EQ(TThemeMgr::getInstance(), themeMgr);
    EXPECT_TRUE(themeMgr->postInit());
    // The base hooks have no effect in any order.
    themeMgr->setupForNewGame();
    themeMgr->setupForNewStage();
    themeMgr->setupForNewStart();
    themeMgr->onDeviceOrientationChange(vexlo::DeviceOrientationNone, vexlo::DeviceOrientationPortrait);
    // Still one reference: neither getInstance() nor the hooks leave an extra one behind, so
    // callers do not owe a release.
    EXPECT_EQ(themeMgr->getReferenceCount(), 1u);

    try {
        new TThemeMgr();
        FAIL() << "a second theme manager was made";
    } catch (vexlo::TException* error) {
        EXPECT_TRUE(error->getMessage()->isEqualToString("TThemeMgr instance already exists"));
        EXPECT_EQ(error->getErrCode(), 0);
    }
    EXPECT_EQ(TThemeMgr::getInstance(), themeMgr);
}

TEST(TThemeMgrTest, TheGamesManagerMadeFirstIsTheInstance) {
    struct GameThemeMgr : TThemeMgr {};
    TThemeMgr::getInstance()->release(); // drops the guard's reference: no instance is left
    auto* game = new GameThemeMgr();
    EXPECT_EQ(TThemeMgr::getInstance(), game);
    game->release();
    // The new manager may land at the freed address, so its kind is checked and not just the
    // pointer; a plain manager casts to null.
    EXPECT_NE(dynamic_cast<GameThemeMgr*>(TThemeMgr::getInstance()), game);
}

TEST(TThemeMgrTest, OnceTheGamesManagerInstalledItselfNoPlainOneIsMade) {
    struct GameThemeMgr : TThemeMgr {
        static bool initSharedInstance() { return initSharedInstanceOf<GameThemeMgr>(); }
        static bool restorePlainKind() { return initSharedInstanceOf<TThemeMgr>(); }
    };
    // getExistingInstance() makes nothing, unlike getInstance(), so an empty slot can be seen as
    // null.
    if (TThemeMgr* left = TThemeMgr::getExistingInstance()) {
        left->release();
    }
    EXPECT_EQ(TThemeMgr::getExistingInstance(), nullptr);
    EXPECT_TRUE(GameThemeMgr::initSharedInstance());
    TThemeMgr* game = TThemeMgr::getInstance();
    EXPECT_NE(dynamic_cast<GameThemeMgr*>(game), nullptr);

    game->release(); // gone, as at exit
    // initSharedInstance() has fixed the kind as well as made the object, so this call makes a new
    // GameThemeMgr in the empty slot.
    TThemeMgr* asked = TThemeMgr::getInstance();
    EXPECT_NE(dynamic_cast<GameThemeMgr*>(asked), nullptr) << "a plain manager would hide the game's";
    asked->release();

    // Sets the kind back, or later tests would get this test's local subclass. The check below
    // holds for a plain manager and for an empty slot, as both cast to null.
    EXPECT_TRUE(GameThemeMgr::restorePlainKind());
    EXPECT_EQ(dynamic_cast<GameThemeMgr*>(TThemeMgr::getExistingInstance()), nullptr);
}

} // namespace

namespace {

using testing_support::AlertTestRig;
using testing_support::LogCapture;

// The background colour of each alert kind on the main and the quick alert's views.
TEST(TThemeMgrAlertTest, EachSetupColoursItsAlertsBackground) {
    AlertTestRig rig;
    struct Case {
        void (TThemeMgr::*setup)();
        bool quick;
        engine::Color4B color;
    };
    const engine::Color4B info(133, 197, 246, 255);
    const engine::Color4B grey(50, 50, 50, 50);
    const std::vector<Case> cases = {
        {&TThemeMgr::setupAlertForInfo, false, info},
        {&TThemeMgr::setupAlertForImportantInfo, false, info},
        {&TThemeMgr::setupAlertForWarning, false, {255, 198, 121, 255}},
        {&TThemeMgr::setupAlertForError, false, {255, 0, 0, 255}},
        {&TThemeMgr::setupAlertForQuestion, false, info},
        {&TThemeMgr::setupQuickAlertForInfo, true, grey},
        {&TThemeMgr::setupQuickAlertForImportantInfo, true, grey},
        {&TThemeMgr::setupQuickAlertForWarning, true, grey},
        {&TThemeMgr::setupQuickAlertForError, true, {255, 0, 0, 100}},
        {&TThemeMgr::setupQuickAlertForQuestion, true, grey},
    };
    // A known size other than zero, so that comparing the background's size with the view's can
    // catch one that was never set.
    rig.quickView()->setContentSize(engine::Size(210, 60));
    vexlo::TAlertSettings* mainSettings = rig.mainAlert()->getDefaultSettings();
    TThemeMgr* themeMgr = TThemeMgr::getInstance();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        vexlo::TAlertUIBase* view =
            c.quick ? static_cast<vexlo::TAlertUIBase*>(rig.quickView()) : rig.mainView();
        vexlo::TAlertUIBase* other =
            c.quick ? static_cast<vexlo::TAlertUIBase*>(rig.mainView()) : rig.quickView();
        // Comparing pointers works for a view without a background too, as null then has to stay
        // null.
        engine::Node* untouched = other->getBgNode();
        (themeMgr->*c.setup)();
        engine::Node* background = view->getBgNode();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getColor(), engine::Color3B(c.color.r, c.color.g, c.color.b));
        // The alpha goes to the opacity, apart from the RGB colour: the quick error alert's {255,
        // 0, 0, 100} gives red at opacity 100.
        EXPECT_EQ(background->getOpacity(), c.color.a);
        EXPECT_EQ(background->getContentSize(), view->getContentSize());
        EXPECT_EQ(other->getBgNode(), untouched) << "the other alert keeps its background";
        EXPECT_EQ(view->getChildrenCount(), 1u) << "each set-up replaces the background";
    }
    EXPECT_EQ(rig.mainAlert()->getDefaultSettings(), mainSettings);
    EXPECT_EQ(mainSettings->getPriority(), 5) << "the settings are left alone";
}

TEST(TThemeMgrAlertTest, ASetupBeforeTheAlertHasItsViewDoesNothing) {
    AlertTestRig rig;
    rig.mainAlert()->init(); // no view any more
    LogCapture log;
    TThemeMgr::getInstance()->setupAlertForWarning();
    // The failed assertion is logged and the call returns, without making a view.
    EXPECT_TRUE(log.contains("Assert failed: TThemeMgr::setupAlertBackground() - the alert has no view."));
    EXPECT_EQ(rig.mainAlert()->getAlertUI(), nullptr);
}

} // namespace
