/*
 * Checks that the game kit client forwards its operations to Java methods of the native service
 * class, while its plain base reaches nothing. The client and the native service are singletons
 * that outlive a test, so the fixture ties them to a fresh recorder at the start and unties them
 * at the end. Registering or removing the Java class takes effect through the native service's
 * init(), which must therefore follow each such change. Tests then compare the journal for order
 * and the recorded calls for arguments.
 */
#include "Quillkit/App/TGameKit.h"

#include "Quillkit/App/TGameKitDelegate.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Support/RecordingJavaClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::RecordingJavaClass;
using vexlo::TGameKit;
using vexlo::TString;

// Registration and removal must use the same name, or the recorder would stay registered after the
// test.
constexpr const char* kNativeService = "com/quillkit/util/NativeService";

struct Method {
    const char* name;
    const char* signature;
};

// Argument order differs between the last two: submitScore takes the int score before the
// identifier, reportAchievement the identifier before the float percentage.
const Method kMethods[] = {
    {"initGameClient", "(Z)V"},
    {"isGameClientSignedIn", "()Z"},
    {"gameClientSignIn", "()V"},
    {"gameClientSignOut", "()V"},
    {"showLeaderboardUI", "()V"},
    {"showAchievementsUI", "()V"},
    {"showGameServiceUI", "()V"},
    {"submitScore", "(ILjava/lang/String;)V"},
    {"reportAchievement", "(Ljava/lang/String;F)V"},
};

class TGameKitTest : public ::testing::Test {
protected:
    TGameKitTest() : _java(kNativeService, _journal) {
        for (const Method& method : kMethods) {
            _java.add(method.name, method.signature);
        }
        vexlo::TNativeService::getInstance()->init(); // takes the class reference again
    }
    // The client's init() drops its delegate, which may be a local of the finished test. The class
    // is removed before the native service's init(), so the service does not take up this recorder
    // again.
    ~TGameKitTest() override {
        TGameKit::getInstance()->init();
        engine::JavaClassRegistry::getInstance().removeClass(kNativeService);
        vexlo::TNativeService::getInstance()->init();
    }

    // Every operation of the client that may reach the Java side, once.
    static void callEverything(vexlo::TGameKitBase* kit) {
        kit->initGameClient(true);
        kit->isSignedIn();
        kit->signIn();
        kit->signOut();
        kit->showLeaderboardView();
        kit->showAchievementsView();
        kit->showMatchmakingView();
        kit->submitScore(1234, TString::create("leaderboard.wins"));
        kit->retrieveTopScores(TString::create("leaderboard.wins"), 10);
        kit->reportAchievement(TString::create("achievement.first"), 62.5f);
        EXPECT_FALSE(kit->sendMessageToPlayer(nullptr, TString::create("player")));
        EXPECT_FALSE(kit->sendMessageToAllPlayers(nullptr));
        kit->disconnectCurrentMatch();
        kit->showNotification(TString::create("title"), TString::create("message"), 2.0f);
    }

    // Declared before _java, which writes to it and is destroyed first.
    std::vector<std::string> _journal;
    RecordingJavaClass _java;
};

TEST_F(TGameKitTest, EachOperationCallsItsNativeServiceMethod) {
    callEverything(TGameKit::getInstance());
    // Fourteen operations give eight entries. Matchmaking, top scores, both message calls,
    // disconnecting and notifications make no Java call.
    const std::vector<std::string> expected = {
        "initGameClient",    "isGameClientSignedIn", "gameClientSignIn", "gameClientSignOut",
        "showLeaderboardUI", "showAchievementsUI",   "submitScore",      "reportAchievement"};
    EXPECT_EQ(_journal, expected);
    // Guards the indexes below, where 6 is submitScore and 7 is reportAchievement.
    ASSERT_EQ(_java.calls.size(), expected.size());
    EXPECT_EQ(_java.calls[0].arguments, engine::JavaValues{JavaValue::ofBoolean(true)});
    EXPECT_EQ(_java.calls[6].arguments,
              (engine::JavaValues{JavaValue::ofInt(1234), JavaValue::ofString("leaderboard.wins")}));
    EXPECT_EQ(_java.calls[7].arguments,
              (engine::JavaValues{JavaValue::ofString("achievement.first"), JavaValue::ofFloat(62.5f)}));
}

TEST_F(TGameKitTest, SignInStateIsAskedEachTime) {
    TGameKit* kit = TGameKit::getInstance();
    // With no answer configured the recorder's reply counts as false.
    EXPECT_FALSE(kit->isSignedIn());
    _java.answers["isGameClientSignedIn"] = JavaValue::ofBoolean(true);
    EXPECT_TRUE(kit->isSignedIn());
    // Two queries, two Java calls: the state is not cached, so a change on the Java side shows at
    // the next query.
    EXPECT_EQ(_journal.size(), 2u);
}

TEST_F(TGameKitTest, CapabilitiesOfTheClientAndOfTheBase) {
    // Adds nothing to TGameKitBase, so its answers are the defaults a client inherits.
    struct Base : vexlo::TGameKitBase {};
    Base base;
    TGameKit* kit = TGameKit::getInstance();
    struct Query {
        const char* name;
        // A pointer to a base member still dispatches virtually, so one table can query both the
        // client and the base.
        bool (vexlo::TGameKitBase::*query)();
        bool client;
    };
    const Query queries[] = {
        {"leaderboard", &vexlo::TGameKitBase::canShowLeaderboardView, true},
        {"achievements", &vexlo::TGameKitBase::canShowAchievementsView, true},
        {"matchmaking", &vexlo::TGameKitBase::canShowMatchmakingView, false},
        {"submit", &vexlo::TGameKitBase::canSubmitScore, true},
        {"report", &vexlo::TGameKitBase::canReportAchievement, true},
    };
    for (const Query& query : queries) {
        EXPECT_EQ((kit->*query.query)(), query.client) << query.name;
        EXPECT_FALSE((base.*query.query)()) << query.name;
    }

    // The base reaches nothing, even with the Java class there.
    callEverything(&base);
    EXPECT_FALSE(base.isSignedIn());
    EXPECT_TRUE(_journal.empty());
}

TEST_F(TGameKitTest, InitLeavesNoDelegate) {
    struct Delegate : vexlo::TGameKitDelegate {};
    Delegate delegate;
    TGameKit* kit = TGameKit::getInstance();
    kit->setDelegate(&delegate);
    kit->setGameServerType(vexlo::GameServerTypePlatform);
    EXPECT_EQ(kit->getDelegate(), &delegate);
    EXPECT_TRUE(kit->init());
    EXPECT_EQ(kit->getDelegate(), nullptr);
    // The server type survives init(); only the delegate is reset.
    EXPECT_EQ(kit->getGameServerType(), vexlo::GameServerTypePlatform);
}

TEST_F(TGameKitTest, AMissingClassOrMethodIsANoOp) {
    // Set to true on purpose: a false result below can then come only from the missing method.
    _java.answers["isGameClientSignedIn"] = JavaValue::ofBoolean(true);
    _java.remove("isGameClientSignedIn", "()Z");
    _java.remove("submitScore", "(ILjava/lang/String;)V");
    TGameKit* kit = TGameKit::getInstance();
    EXPECT_FALSE(kit->isSignedIn());
    kit->submitScore(1, TString::create("leaderboard.wins"));
    kit->signIn();
    // Just signIn() still has its method, so one missing method does not block the others.
    EXPECT_EQ(_journal, std::vector<std::string>{"gameClientSignIn"});

    _journal.clear();
    engine::JavaClassRegistry::getInstance().removeClass(kNativeService);
    // Needed so that the service gives up the class reference it took during setup.
    vexlo::TNativeService::getInstance()->init();
    callEverything(kit);
    EXPECT_FALSE(kit->isSignedIn());
    EXPECT_TRUE(_journal.empty());
}

TEST_F(TGameKitTest, ANullIdentifierIsTheNullString) {
    TGameKit::getInstance()->submitScore(7, nullptr);
    // The call still goes out with its score; only the identifier becomes null.
    ASSERT_EQ(_java.calls.size(), 1u);
    EXPECT_EQ(_java.calls[0].arguments[0], JavaValue::ofInt(7));
    EXPECT_TRUE(_java.calls[0].arguments[1].isNull());
}

TEST_F(TGameKitTest, OneInstance) {
    TGameKit* kit = TGameKit::getInstance();
    EXPECT_EQ(TGameKit::getInstance(), kit);
    try {
        // The constructor itself throws, and it throws a pointer, hence the catch by pointer
        // below.
        new TGameKit();
        FAIL() << "a second client was made";
    } catch (vexlo::TException* error) {
        EXPECT_TRUE(error->getMessage()->isEqualToString("TGameKit instance already exists"));
        EXPECT_EQ(error->getErrCode(), 0);
    }
}

} // namespace
