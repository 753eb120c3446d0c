/*
 * Checks that the analytics manager is a single shared instance, that its reporting calls leave
 * the log empty, and that constructing another one throws.
 */
#include "Quillkit/App/TGoogleAnalyticsMgr.h"

#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TGoogleAnalyticsMgr;

TEST(TGoogleAnalyticsMgrTest, OneInstanceWhoseReportsDoNothing) {
    TGoogleAnalyticsMgr* analytics = TGoogleAnalyticsMgr::getInstance();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(TGoogleAnalyticsMgr::getInstance(), analytics);
    testing_support::LogCapture log;
    analytics->initGA();
    analytics->sendGameEvent("button", 1, "New Game");
    analytics->sendScreenView("Main Game - Easy");
    EXPECT_TRUE(log.lines().empty());

    // The exception is thrown as a pointer, so the handler must catch TException*. FAIL is reached
    // only when the constructor returns normally.
    try {
        new TGoogleAnalyticsMgr();
        FAIL() << "a second analytics manager was made";
    } catch (vexlo::TException* error) {
        EXPECT_TRUE(error->getMessage()->isEqualToString("TGoogleAnalyticsMgr instance already exists"));
        EXPECT_EQ(error->getErrCode(), 0);
    }
    // The failed construction must leave the shared instance registered.
    EXPECT_EQ(TGoogleAnalyticsMgr::getInstance(), analytics);
}

} // namespace
