/*
 * Checks what human and computer players share: name, identifier, score, match hooks and
 * destruction. Names and identifiers are reference-counted strings that a player retains, so
 * several tests count references and drain the autorelease pool to see who still holds a text. A
 * player from create belongs to the pool, whereas one made with new must be released by the test.
 */
#include "Quillkit/Model/TAbstractPlayer.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TComputerPlayer.h"
#include "Quillkit/Model/THumanPlayer.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

namespace {

using testing_support::LogCapture;
using vexlo::TComputerPlayer;
using vexlo::THumanPlayer;
using vexlo::TString;

class TAbstractPlayerTest : public testing_support::PoolDrainingTest {};

TEST_F(TAbstractPlayerTest, NewPlayerHasNoNameNoIdAndTheInitialScore) {
    THumanPlayer* player = new THumanPlayer();
    ASSERT_TRUE(player->init(nullptr, nullptr));
    EXPECT_EQ(player->getName(), nullptr);
    EXPECT_EQ(player->getID(), nullptr);
    EXPECT_EQ(player->getScore(), 500);
    player->release();
}

// The two references are the pool's from create and the player's own. Setting the name to null
// gives back the player's, which leaves 1.
TEST_F(TAbstractPlayerTest, InitKeepsNameAndId) {
    TString* name = TString::create("me");
    TString* id = TString::create("id-1");
    TComputerPlayer* player = TComputerPlayer::create(name, id);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getName(), name);
    EXPECT_EQ(player->getID(), id);
    EXPECT_EQ(name->getReferenceCount(), 2u);
    player->setName(nullptr);
    EXPECT_EQ(player->getName(), nullptr);
    EXPECT_EQ(name->getReferenceCount(), 1u);
}

// Negative scores and zero are stored unchanged; there is no clamping to a range.
TEST_F(TAbstractPlayerTest, ResetInfoRestoresTheInitialScore) {
    THumanPlayer* player = THumanPlayer::create(nullptr, nullptr);
    for (int score : {-20, 0, 1700}) {
        player->setScore(score);
        EXPECT_EQ(player->getScore(), score);
        player->resetInfo();
        EXPECT_EQ(player->getScore(), 500);
    }
}

// A setter that released the old text before retaining the new one would destroy it here, because
// both are the same object with a single reference.
TEST_F(TAbstractPlayerTest, SettingTheHeldNameAgainKeepsIt) {
    THumanPlayer* player = THumanPlayer::create(nullptr, nullptr);
    // Without this reference the drain below would destroy the player along with the pool's other
    // objects.
    player->retain();
    player->setName(TString::create("me"));
    player->setID(TString::create("id"));
    engine::AutoreleasePool::getCurrent().drain();
    TString* name = player->getName();
    ASSERT_EQ(name->getReferenceCount(), 1u);
    player->setName(player->getName());
    player->setID(player->getID());
    ASSERT_EQ(player->getName(), name);
    EXPECT_EQ(name->getReferenceCount(), 1u);
    EXPECT_EQ(player->getName()->getStdString(), "me");
    EXPECT_EQ(player->getID()->getStdString(), "id");
    player->release();
}

// The derived destructor logs before the base one, in C++ destruction order.
TEST_F(TAbstractPlayerTest, DestructorsLogTheirClassesAndReleaseTheTexts) {
    TString* name = TString::create("me");
    name->retain();
    struct Case {
        vexlo::TAbstractPlayer* player;
        const char* line;
    };
    const Case cases[] = {
        {new THumanPlayer(), "THumanPlayer is being deallocated..."},
        {new TComputerPlayer(), "TComputerPlayer is being deallocated..."},
    };
    for (const Case& c : cases) {
        // One string serves as name and identifier, so a player that forgot to release either
        // would leave the final count above 1.
        c.player->init(name, name);
        // Starts after init so that the two destructor lines are all it can collect.
        LogCapture log;
        c.player->release();
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], c.line);
        EXPECT_EQ(log.lines()[1], "AbstractPlayer is being deallocated...");
    }
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(name->getReferenceCount(), 1u);
    name->release();
}

// The calls go through the TPlayer interface, as a caller that does not know the concrete class
// would make them.
TEST_F(TAbstractPlayerTest, MatchHooksChangeNothing) {
    THumanPlayer* player = THumanPlayer::create(TString::create("me"), nullptr);
    player->setScore(42);
    vexlo::TPlayer* asPlayer = player;
    asPlayer->onMatchEntered();
    asPlayer->onStageEntered();
    asPlayer->onStagePaused();
    asPlayer->onStageResumed();
    asPlayer->onStageLeaved();
    asPlayer->onMatchLeaved();
    EXPECT_EQ(player->getScore(), 42);
    EXPECT_EQ(player->getName()->getStdString(), "me");
}

} // namespace
