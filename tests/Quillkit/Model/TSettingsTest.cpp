/*
 * Checks that the settings singleton is made and loaded on first use, that a subclass made earlier
 * takes its place, and that a second object is refused. TearDown() empties the slot and drains the
 * pool between tests.
 */
#include "Quillkit/Model/TSettings.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TSettings;

// The game's settings stand-in: made first, it is what the framework's accessor answers.
class GameSettings : public TSettings {};

class TSettingsTest : public ::testing::Test {
protected:
    // Released, the singleton leaves its slot, so the next case starts without one.
    void TearDown() override {
        TSettings::getInstance()->release();
        engine::AutoreleasePool::getCurrent().drain();
    }

    testing_support::TemporaryStore _store;
};

TEST_F(TSettingsTest, GetInstanceMakesTheSingletonAndLoadsIt) {
    // Set before the first getInstance(), since that call does the loading.
    _store.store()->setBoolForKey("SoundOff", true);
    TSettings* settings = TSettings::getInstance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isSoundOff());
    EXPECT_EQ(TSettings::getInstance(), settings);
}

TEST_F(TSettingsTest, TheGamesSubclassMadeFirstIsTheSingleton) {
    auto* game = new GameSettings();
    game->init();
    // The accessor answers the registered object and makes no plain one.
    EXPECT_EQ(TSettings::getInstance(), game);
}

TEST_F(TSettingsTest, ASecondSettingsObjectThrows) {
    TSettings* first = TSettings::getInstance();
    try {
        // The constructor throws a pointer, and the slot still holds the first object afterwards.
        new TSettings();
        FAIL() << "no exception";
    } catch (vexlo::TException* exception) {
        ASSERT_NE(exception->getMessage(), nullptr);
        EXPECT_STREQ(exception->getMessage()->getCString(), "TSettings instance already exists");
    }
    EXPECT_EQ(TSettings::getInstance(), first);
}

} // namespace
