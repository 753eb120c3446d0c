/*
 * Exercises the game's settings through simulated runs of the app, on a temporary key-value store
 * backed by a file. A test changes settings or raw store values, then starts a new run, which ends
 * the current singleton, rereads the file and loads the settings again, so an expected value has
 * to come from what was really written. A settings pointer from one run must not be used after the
 * next run has begun. Raw store writes need a flush before a new run, while settings changes need
 * save, except for the saved matches and the network player ID, which are stored by their setters.
 */
#include "Classes/GameModel/Settings.h"

#include "BuildSettings.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Support/CommaDecimalLocale.h"
#include "Support/FakeCryptoUtil.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using vexlo::SavedGame;
using vexlo::Settings;

// The score is the only part that varies, so a test can tell by it which record came back. The
// other fields are filled so that the record is complete enough to be stored and loaded again.
SavedGame* smallMatch(int score) {
    SavedGame* record = SavedGame::create();
    record->setScore(score);
    record->setElapsedTime(30.0f);
    record->setDifficultyLevel(vexlo::DifficultyLevelOneSuit);
    record->setStockCards(vexlo::AreaCards::create(vexlo::AreaTypeStock, 6));
    record->setFoundationCards(vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8));
    record->setTableAuxCards(vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10));
    record->setMoveInfos(vexlo::CardMoveList::create());
    return record;
}

// Records in which order save asks for the two saved matches.
class OrderRecordingSettings : public Settings {
public:
    // Mutable because the overridden getters are const and still have to note the call.
    mutable std::vector<std::string> asked;
    // Passes on to the real getter after noting the call, so save works with the same match it
    // would otherwise get.
    SavedGame* getSavedMatchForReplay() const override {
        asked.push_back("replay");
        return Settings::getSavedMatchForReplay();
    }
    SavedGame* getQuickSaveMatch() const override {
        asked.push_back("quick-save");
        return Settings::getQuickSaveMatch();
    }
};

class SettingsTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the settings end while _store still
    // exists. Draining afterwards drops pooled objects that would otherwise last into the next
    // test.
    void TearDown() override {
        endRun();
        engine::AutoreleasePool::getCurrent().drain();
    }

    // A new run: the singleton of the previous one goes, the store reads its file again, and the game's
    // settings are made and loaded.
    Settings* nextRun() {
        endRun();
        // Has to come before the settings are made, because they take their values from the store
        // while loading. Store values that were not flushed are lost here.
        _store.reload();
        Settings::initSharedInstance();
        return Settings::getInstance();
    }
    static void endRun() {
        // With no current instance this does nothing, so it can be called at the start of the
        // first run and again in TearDown.
        if (vexlo::TSettings* settings = vexlo::TSettings::getInstance()) {
            settings->release();
        }
    }
    engine::KeyValueStore* store() const { return _store.store(); }

    // GoogleTest builds a new fixture for every test, so no two tests share this object.
    testing_support::TemporaryStore _store;
};

TEST_F(SettingsTest, AFreshStoreGivesTheDefaults) {
    Settings* settings = nextRun();
    // An assertion that stops the test, since the lines below dereference the pointer.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(vexlo::TSettings::getInstance(), settings)
        << "the framework's accessor answers the game's settings";
    EXPECT_EQ(settings->getSavedMatchForReplay(), nullptr);
    EXPECT_EQ(settings->getQuickSaveMatch(), nullptr);
    // Both card styles start at 3 while layout and backdrop start at 0. The same numbers replace
    // bad stored values on load.
    EXPECT_EQ(settings->getCardFaceStyle(), 3);
    EXPECT_EQ(settings->getCardBackStyle(), 3);
    EXPECT_EQ(settings->getCardLayoutStyle(), 0);
    EXPECT_EQ(settings->getBackDropStyle(), 0);
    EXPECT_EQ(settings->getHintDuration(), 2);
    EXPECT_TRUE(settings->isGameUXLeftHanded());
    EXPECT_TRUE(settings->isGameUXShowScore());
    EXPECT_TRUE(settings->isGameUXShowTime());
    EXPECT_FALSE(settings->isGameUXLockRotation());
    EXPECT_FALSE(settings->isGameUXManualHint());
    EXPECT_FALSE(settings->isGameRuleDraw3());
    EXPECT_FALSE(settings->isShowedUndoTip() || settings->isShowedSwitchHintTip() ||
                 settings->isShowedScrollTip() || settings->isShowedFirstHint() || settings->isRated());
    EXPECT_EQ(settings->getGameState(), vexlo::GameStateIdle);
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(settings->getTotalMatchesByLevel(level), 0);
        EXPECT_EQ(settings->getTotalWinsByLevel(level), 0);
        EXPECT_EQ(settings->getTotalMovesByLevel(level), 0);
        EXPECT_EQ(settings->getTotalTimeByLevel(level), 0);
        EXPECT_EQ(settings->getBestScoreByLevel(level), 0);
        EXPECT_EQ(settings->getBestTimeByLevel(level), 0);
    }
    EXPECT_FALSE(settings->isSoundOff()) << "the framework's values load too";
}

// A bad value falls back to the default and is not moved to the nearest valid one: a stored
// CardFaceStyle of -5 loads as 3 and a BackDropStyle of 5 loads as 0. Negative totals and best
// scores load as 0. GameState and GameUXHintDuration are not corrected at all, so -1 and -3 come
// back as they were stored and code using them can meet such values.
TEST_F(SettingsTest, StoredValuesOutOfRangeAreCorrected) {
    const struct {
        const char* key;
        int stored;
        // The lambdas capture nothing and so convert to this plain function pointer. Their casts
        // to int let getters of different enum types share one table.
        int (*loaded)(const Settings*);
        int expected;
    } cases[] = {
        {"CardFaceStyle", -5, [](const Settings* s) { return static_cast<int>(s->getCardFaceStyle()); }, 3},
        {"CardFaceStyle", 4, [](const Settings* s) { return static_cast<int>(s->getCardFaceStyle()); }, 3},
        {"CardFaceStyle", 1, [](const Settings* s) { return static_cast<int>(s->getCardFaceStyle()); }, 1},
        {"CardBackStyle", -1, [](const Settings* s) { return static_cast<int>(s->getCardBackStyle()); }, 3},
        {"CardBackStyle", 9, [](const Settings* s) { return static_cast<int>(s->getCardBackStyle()); }, 3},
        {"CardBackStyle", 0, [](const Settings* s) { return static_cast<int>(s->getCardBackStyle()); }, 0},
        {"BackDropStyle", -2, [](const Settings* s) { return static_cast<int>(s->getBackDropStyle()); }, 0},
        {"BackDropStyle", 5, [](const Settings* s) { return static_cast<int>(s->getBackDropStyle()); }, 0},
        {"BackDropStyle", 3, [](const Settings* s) { return static_cast<int>(s->getBackDropStyle()); }, 3},
        {"CardLayoutStyle", -1, [](const Settings* s) { return static_cast<int>(s->getCardLayoutStyle()); },
         0},
        {"CardLayoutStyle", 7, [](const Settings* s) { return static_cast<int>(s->getCardLayoutStyle()); },
         7},
        {"TotalMovesLevel2", -7, [](const Settings* s) { return s->getTotalMovesLevel2(); }, 0},
        {"TotalMatchesLevel1", -1, [](const Settings* s) { return s->getTotalMatchesLevel1(); }, 0},
        {"TotalWinsDraw3", -4, [](const Settings* s) { return s->getTotalWinsLevel3(); }, 0},
        {"TotalTimeLevel3", -60, [](const Settings* s) { return s->getTotalTimeLevel3(); }, 0},
        {"BestScoreLevel1", -500, [](const Settings* s) { return s->getBestScoreLevel1(); }, 0},
        {"GameState", -1, [](const Settings* s) { return static_cast<int>(s->getGameState()); }, -1},
        {"GameUXHintDuration", -3, [](const Settings* s) { return s->getHintDuration(); }, -3},
    };
    for (const auto& item : cases) {
        // Names the row in a failure message, as the checks below are the same lines for the whole
        // table.
        SCOPED_TRACE(std::string(item.key) + "=" + std::to_string(item.stored));
        store()->setIntegerForKey(item.key, item.stored);
        // nextRun rereads the file, so without the flush the row's value would be gone before the
        // settings load. Values of earlier rows stay in the store, which does no harm because a
        // row looks only at its own key.
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(item.loaded(nextRun()), item.expected);
    }
    // Checked apart from the table, whose columns hold integers only.
    store()->setFloatForKey("BestTimeLevel2", -12.5f);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(nextRun()->getBestTimeLevel2(), 0.0f);
}

// Numbers differ between levels and between kinds of total, so two swapped keys show up as a wrong
// value. The flags are set to the opposite of their defaults, so a value that was never stored
// shows up too.
TEST_F(SettingsTest, EveryValueReachesTheStoreUnderItsKey) {
    Settings* settings = nextRun();
    settings->setGameRuleDraw3(true);
    settings->setGameState(vexlo::GameStateStagePaused);
    settings->setShowedUndoTip(true);
    settings->setShowedSwitchHintTip(true);
    settings->setShowedScrollTip(true);
    settings->setShowedFirstHint(true);
    settings->setRated(true);
    settings->setGameUXLeftHanded(false);
    settings->setGameUXShowScore(false);
    settings->setGameUXShowTime(false);
    settings->setGameUXLockRotation(true);
    settings->setGameUXManualHint(true);
    settings->setHintDuration(5);
    // The matches stay above the wins set below (11 against 1), so the rule that wins raise the
    // matches leaves these numbers alone.
    settings->setTotalMatchesLevel1(11);
    settings->setTotalMatchesLevel2(12);
    settings->setTotalMatchesLevel3(13);
    settings->setTotalWinsLevel1(1);
    settings->setTotalWinsLevel2(2);
    settings->setTotalWinsLevel3(3);
    settings->setTotalMovesLevel1(101);
    settings->setTotalMovesLevel2(102);
    settings->setTotalMovesLevel3(103);
    settings->setTotalTimeLevel1(1001);
    settings->setTotalTimeLevel2(1002);
    settings->setTotalTimeLevel3(1003);
    settings->setBestScoreLevel1(601);
    settings->setBestScoreLevel2(602);
    settings->setBestScoreLevel3(603);
    settings->setBestTimeLevel1(75.5f);
    settings->setBestTimeLevel2(80.25f);
    settings->setBestTimeLevel3(99.75f);
    settings->setCardFaceStyle(vexlo::CardImageStyle2);
    settings->setCardLayoutStyle(static_cast<vexlo::_card_layout_style>(6));
    settings->setCardBackStyle(vexlo::CardBackStyle1);
    settings->setBackDropStyle(vexlo::BackDropStyle3);
    settings->setSoundOff(true);
    settings->save();

    // Drops what the store holds in memory, so the reads below show what save put into the file.
    _store.reload();
    EXPECT_TRUE(store()->getBoolForKey("GameRuleDraw3"));
    EXPECT_EQ(store()->getIntegerForKey("GameState"), 3);
    // The fallback is true, so a missing key would fail here instead of passing as false.
    EXPECT_FALSE(store()->getBoolForKey("GameUXLeftHanded", true));
    EXPECT_EQ(store()->getIntegerForKey("GameUXHintDuration"), 5);
    EXPECT_EQ(store()->getIntegerForKey("TotalWinsDraw1"), 1);
    EXPECT_EQ(store()->getIntegerForKey("TotalWinsDraw2"), 2);
    EXPECT_EQ(store()->getIntegerForKey("TotalWinsDraw3"), 3);
    // The fallback of -1 comes back only if nothing is stored under this name.
    EXPECT_EQ(store()->getIntegerForKey("TotalWinsLevel1", -1), -1) << "the wins have keys of their own";
    EXPECT_EQ(store()->getIntegerForKey("TotalMovesLevel3"), 103);
    EXPECT_EQ(store()->getIntegerForKey("BestScoreLevel2"), 602);
    EXPECT_EQ(store()->getFloatForKey("BestTimeLevel1"), 75.5f);
    EXPECT_EQ(store()->getIntegerForKey("CardLayoutStyle"), 6);
    EXPECT_EQ(store()->getStringForKey("QuickSaveMatch"), "incorrect-save") << "an empty slot is marked";
    EXPECT_TRUE(store()->getBoolForKey("SoundOff"));

    Settings* loaded = nextRun();
    EXPECT_TRUE(loaded->isGameRuleDraw3());
    EXPECT_EQ(loaded->getGameState(), vexlo::GameStateStagePaused);
    EXPECT_TRUE(loaded->isShowedUndoTip() && loaded->isShowedSwitchHintTip() && loaded->isShowedScrollTip() &&
                loaded->isShowedFirstHint() && loaded->isRated());
    EXPECT_FALSE(loaded->isGameUXLeftHanded() || loaded->isGameUXShowScore() || loaded->isGameUXShowTime());
    EXPECT_TRUE(loaded->isGameUXLockRotation() && loaded->isGameUXManualHint());
    EXPECT_EQ(loaded->getHintDuration(), 5);
    // For level 2 the loop expects 12 matches, 2 wins, 102 moves, a time of 1002 and a best score
    // of 602.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(loaded->getTotalMatchesByLevel(level), 10 + level);
        EXPECT_EQ(loaded->getTotalWinsByLevel(level), level);
        EXPECT_EQ(loaded->getTotalMovesByLevel(level), 100 + level);
        EXPECT_EQ(loaded->getTotalTimeByLevel(level), 1000 + level);
        EXPECT_EQ(loaded->getBestScoreByLevel(level), 600 + level);
    }
    // Read through the float getters, because the by-level getter cuts off the fraction. The
    // values are exact in binary, so comparing them for equality is sound.
    EXPECT_EQ(loaded->getBestTimeLevel1(), 75.5f);
    EXPECT_EQ(loaded->getBestTimeLevel2(), 80.25f);
    EXPECT_EQ(loaded->getBestTimeLevel3(), 99.75f);
    EXPECT_EQ(loaded->getCardFaceStyle(), vexlo::CardImageStyle2);
    EXPECT_EQ(loaded->getCardLayoutStyle(), 6);
    EXPECT_EQ(loaded->getCardBackStyle(), vexlo::CardBackStyle1);
    EXPECT_EQ(loaded->getBackDropStyle(), vexlo::BackDropStyle3);
    EXPECT_TRUE(loaded->isSoundOff());
}

TEST_F(SettingsTest, ChangesWithoutASaveAreNotStored) {
    Settings* settings = nextRun();
    settings->setTotalMatchesLevel1(4);
    settings->setCardBackStyle(vexlo::CardBackStyle2);
    EXPECT_EQ(nextRun()->getTotalMatchesLevel1(), 0);
    // This is the instance made by the nextRun call on the line above. The pointer in settings
    // belongs to the run before it.
    EXPECT_EQ(Settings::getInstance()->getCardBackStyle(), 3);
}

TEST_F(SettingsTest, SettingTheWinsRaisesTheMatchesToThem) {
    const struct {
        void (Settings::*setMatches)(int32_t);
        void (Settings::*setWins)(int32_t);
        int level;
    } levels[] = {
        {&Settings::setTotalMatchesLevel1, &Settings::setTotalWinsLevel1, 1},
        {&Settings::setTotalMatchesLevel2, &Settings::setTotalWinsLevel2, 2},
        {&Settings::setTotalMatchesLevel3, &Settings::setTotalWinsLevel3, 3},
    };
    Settings* settings = nextRun();
    // With 3 matches, setting 5 wins lifts the matches to 5. With 8 matches, setting 6 wins leaves
    // them at 8, so the setter only ever raises the count.
    for (const auto& item : levels) {
        SCOPED_TRACE(item.level);
        (settings->*item.setMatches)(3);
        (settings->*item.setWins)(5);
        EXPECT_EQ(settings->getTotalWinsByLevel(item.level), 5);
        EXPECT_EQ(settings->getTotalMatchesByLevel(item.level), 5);
        (settings->*item.setMatches)(8);
        (settings->*item.setWins)(6);
        EXPECT_EQ(settings->getTotalMatchesByLevel(item.level), 8);
    }
}

TEST_F(SettingsTest, TheSumsAndTheLevelChoices) {
    Settings* settings = nextRun();
    settings->setTotalWinsLevel1(4);
    settings->setTotalWinsLevel2(5);
    settings->setTotalWinsLevel3(6);
    EXPECT_EQ(settings->getTotalWins(), 15);
    // No matches were set here: the 15 comes from the win setters, which raised the counts to 4, 5
    // and 6.
    EXPECT_EQ(settings->getTotalMatches(), 15);
    EXPECT_EQ(settings->getTotalWinsByLevel(0), 6) << "any other level stands for level 3";
    EXPECT_EQ(settings->getTotalWinsByLevel(7), 6);
    EXPECT_EQ(settings->getTotalWinsByLevel(2), 5);

    settings->setBestTimeLevel1(61.5f);
    settings->setBestTimeLevel2(0.0f);
    settings->setBestTimeLevel3(120.9f);
    // The times are added as floats and cut afterwards: 61.5 + 0 + 120.9 = 182.4 gives 182.
    // Cutting each level first would give 61 + 120 = 181.
    EXPECT_EQ(settings->getBestTime(), 182);
    EXPECT_EQ(settings->getBestTimeByLevel(1), 61);
    EXPECT_EQ(settings->getBestTimeByLevel(9), 120);

    settings->setBestScoreLevel1(700);
    settings->setBestScoreLevel3(800);
    EXPECT_EQ(settings->getBestScore(), 1500);
    settings->setTotalMovesLevel1(12);
    settings->setTotalMovesLevel2(30);
    EXPECT_EQ(settings->getTotalMoves(), 42);
    settings->setTotalTimeLevel3(3600);
    EXPECT_EQ(settings->getTotalTime(), 3600);

    // Counts near the top of the range add up without overflow, to the largest value.
    settings->setTotalMovesLevel1(INT_MAX);
    settings->setTotalMovesLevel2(INT_MAX);
    settings->setTotalMovesLevel3(INT_MAX);
    EXPECT_EQ(settings->getTotalMoves(), INT_MAX);
    // 3e9 is above INT_MAX (2147483647), and converting such a float to int is undefined in C++,
    // so the getters have to limit the value before converting it.
    settings->setBestTimeLevel1(3e9f);
    EXPECT_EQ(settings->getBestTime(), INT_MAX);
    EXPECT_EQ(settings->getBestTimeByLevel(1), INT_MAX);
}

TEST_F(SettingsTest, TheSavedMatchesAreWrittenAtOnce) {
    Settings* settings = nextRun();
    // No save follows in this test, so what the next run finds was written by the setters
    // themselves.
    settings->setQuickSaveMatch(smallMatch(321));
    settings->setSavedMatchForReplay(smallMatch(500));
    // Takes away the pool's hold on both records, so they stay alive only if the settings hold
    // them as well.
    engine::AutoreleasePool::getCurrent().drain();
    ASSERT_NE(settings->getQuickSaveMatch(), nullptr) << "held by the settings";
    EXPECT_EQ(settings->getQuickSaveMatch()->getScore(), 321);

    Settings* loaded = nextRun();
    ASSERT_NE(loaded->getQuickSaveMatch(), nullptr);
    EXPECT_EQ(loaded->getQuickSaveMatch()->getScore(), 321);
    ASSERT_NE(loaded->getSavedMatchForReplay(), nullptr);
    EXPECT_EQ(loaded->getSavedMatchForReplay()->getScore(), 500);

    // The new and the old match are the same object here, so a setter that let go of the old one
    // before taking hold of the new one could destroy it.
    loaded->setQuickSaveMatch(loaded->getQuickSaveMatch());
    ASSERT_NE(loaded->getQuickSaveMatch(), nullptr) << "setting the held match again keeps it";
    EXPECT_EQ(loaded->getQuickSaveMatch()->getScore(), 321);

    // Null empties the slot and writes the marker straight away. The replay match has its own slot
    // and must survive this.
    loaded->setQuickSaveMatch(nullptr);
    _store.reload();
    EXPECT_EQ(store()->getStringForKey("QuickSaveMatch"), "incorrect-save");
    Settings* afterClear = nextRun();
    EXPECT_EQ(afterClear->getQuickSaveMatch(), nullptr);
    EXPECT_NE(afterClear->getSavedMatchForReplay(), nullptr);
}

TEST_F(SettingsTest, ATamperedSavedMatchLoadsAsAnEmptySlot) {
    Settings* settings = nextRun();
    settings->setQuickSaveMatch(smallMatch(321));
    _store.reload();
    std::string text = store()->getStringForKey("QuickSaveMatch");
    // Changes only the score inside the stored text. If the text were not there, find would return
    // npos and replace would throw, so the test cannot pass without the edit.
    text.replace(text.find("score=321"), 9, "score=999");
    store()->setStringForKey("QuickSaveMatch", text);
    ASSERT_TRUE(store()->flush());
    // The altered record is refused as a whole; it does not load with a score of 999.
    EXPECT_EQ(nextRun()->getQuickSaveMatch(), nullptr);
}

TEST_F(SettingsTest, SaveWritesTheQuickSaveBeforeTheReplayMatch) {
    endRun();
    // Made directly because initSharedInstance would not create this recording subclass.
    auto* settings = new OrderRecordingSettings();
    settings->init();
    // Forgets any calls made during init, so the list holds just those made by save.
    settings->asked.clear();
    settings->save();
    // Compares the whole list, so save must also ask for each match exactly once.
    EXPECT_EQ(settings->asked, (std::vector<std::string>{"quick-save", "replay"}));
}

TEST_F(SettingsTest, ADamagedStoreFileIsKeptAsideAndTheSettingsStartFromTheirDefaults) {
    // The text breaks off inside the integer element. CardFaceStyle is readable as 1, yet the run
    // must give the default 3, so nothing is taken from a file that does not parse.
    _store.folder().write(engine::KeyValueStore::kFileName,
                          "<plist><dict><key>CardFaceStyle</key><integer>1");
    // Has to exist before nextRun, because the message is logged while the store rereads its file.
    testing_support::LogCapture log;
    Settings* settings = nextRun();
    EXPECT_EQ(settings->getCardFaceStyle(), 3);
    EXPECT_EQ(settings->getQuickSaveMatch(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.contains("kept it as " + _store.filePath() + ".damaged-")) << log.joined();
}

TEST_F(SettingsTest, TheBestTimeIsStoredWithAPointWhateverTheLocale) {
    testing_support::CommaDecimalLocale locale;
    if (!locale.isActive()) {
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    Settings* settings = nextRun();
    settings->setBestTimeLevel2(75.5f);
    settings->save();
    // Under a comma locale, formatting that follows the locale would write 75,5. The raw file is
    // checked as well as the loaded value, since writing and reading with the same wrong separator
    // would still agree.
    EXPECT_NE(testing_support::TemporaryFolder::read(_store.filePath()).find("<real>75.5</real>"),
              std::string::npos);
    EXPECT_EQ(nextRun()->getBestTimeLevel2(), 75.5f);
}

TEST_F(SettingsTest, TheGamesPasswordIsTheBuildSettingAndIsNeverLogged) {
    testing_support::LogCapture log;
    Settings* settings = nextRun();
    vexlo::TString* password = settings->getSecretPassword();
    ASSERT_NE(password, nullptr);
    EXPECT_STREQ(password->getCString(), QUILLKIT_GAME_SETTINGS_PASSWORD);
    // The two build settings must differ, or this fails; the test of stored secrets below depends
    // on that difference too.
    EXPECT_STRNE(password->getCString(), QUILLKIT_SETTINGS_PASSWORD);
    // The string belongs to the pool, so the caller does not release it and must not keep it past
    // a drain without its own hold.
    EXPECT_TRUE(engine::AutoreleasePool::getCurrent().contains(password));
    // Storing a match and saving extend the captured log beyond loading, so the count below covers
    // writing as well.
    settings->setQuickSaveMatch(smallMatch(100));
    settings->save();
    EXPECT_EQ(log.count(QUILLKIT_GAME_SETTINGS_PASSWORD), 0);
}

TEST_F(SettingsTest, SecretsAreKeptUnderTheGamesPassword) {
    auto crypto = std::make_unique<testing_support::FakeCryptoUtil>();
    // Run once after the fake is made and again after it is destroyed, so the native service is
    // not left with what it set up while the fake was in place. The local capture takes in the log
    // lines of init.
    auto resolveJavaClasses = [] {
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    };
    resolveJavaClasses();

    // There is no save between the two runs, so the setter itself must bring the player ID into
    // the file.
    nextRun()->setNetworkPlayerID(vexlo::TString::create("player-7"));
    vexlo::TString* loaded = nextRun()->getNetworkPlayerID();
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->getCString(), "player-7");

    // Reads the same store through the framework's own settings, whose password differs, and must
    // get null, not unreadable text. It is made with new and so released by hand.
    auto* framework = new vexlo::TSettingsBase();
    framework->init();
    EXPECT_EQ(framework->getNetworkPlayerID(), nullptr) << "the framework's password does not open it";
    framework->release();

    crypto.reset();
    resolveJavaClasses();
}

} // namespace
