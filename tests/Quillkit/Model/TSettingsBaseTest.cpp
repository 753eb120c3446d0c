#include "Quillkit/Model/TSettingsBase.h"

#include "BuildSettings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::LogCapture;
using vexlo::TSettingsBase;

class TSettingsBaseTest : public ::testing::Test {
protected:
    // A settings object as a new run makes it: loaded from the store file.
    static TSettingsBase* loadedSettings() {
        auto* settings = new TSettingsBase();
        EXPECT_TRUE(settings->init());
        settings->autorelease();
        return settings;
    }
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    testing_support::TemporaryStore _store;
};

TEST_F(TSettingsBaseTest, AFreshStoreGivesTheDefaults) {
    TSettingsBase* settings = loadedSettings();
    EXPECT_EQ(settings->getDelegate(), nullptr);
    EXPECT_EQ(settings->getSavingVerCode(), 0);
    EXPECT_FALSE(settings->isSoundOff());
    EXPECT_FALSE(settings->isBgMusicOff());
    ASSERT_NE(settings->getLastRunStatus(), nullptr);
    EXPECT_STREQ(settings->getLastRunStatus()->getCString(), "Closed");
    EXPECT_TRUE(settings->isLastRunStatusOK());
}

TEST_F(TSettingsBaseTest, LoadsTheStoredValues) {
    _store.store()->setIntegerForKey("SavingVerCode", 9000);
    _store.store()->setBoolForKey("SoundOff", true);
    _store.store()->setBoolForKey("BgMusicOff", true);
    _store.store()->setStringForKey("LastRunStatus", "Backgrounded");
    ASSERT_TRUE(_store.store()->flush());
    _store.reload();

    TSettingsBase* settings = loadedSettings();
    EXPECT_EQ(settings->getSavingVerCode(), 9000);
    EXPECT_TRUE(settings->isSoundOff());
    EXPECT_TRUE(settings->isBgMusicOff());
    EXPECT_STREQ(settings->getLastRunStatus()->getCString(), "Backgrounded");
}

TEST_F(TSettingsBaseTest, OnlyABackgroundedOrClosedRunIsOK) {
    const struct {
        const char* stored;
        const char* loaded;
        bool ok;
    } cases[] = {
        {"Started", "Started", false}, {"Backgrounded", "Backgrounded", true},
        {"Closed", "Closed", true},    {"", "Closed", true},
        {"closed", "closed", false},   {"Crashed", "Crashed", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.stored);
        _store.store()->setStringForKey("LastRunStatus", item.stored);
        TSettingsBase* settings = loadedSettings();
        EXPECT_STREQ(settings->getLastRunStatus()->getCString(), item.loaded);
        EXPECT_EQ(settings->isLastRunStatusOK(), item.ok);
    }
}

TEST_F(TSettingsBaseTest, SaveWritesTheSwitchesToTheFile) {
    TSettingsBase* settings = loadedSettings();
    settings->setSoundOff(true);
    settings->setBgMusicOff(true);
    settings->save();
    _store.reload();
    EXPECT_TRUE(_store.store()->getBoolForKey("SoundOff"));
    EXPECT_TRUE(_store.store()->getBoolForKey("BgMusicOff"));

    settings->setSoundOff(false);
    settings->save();
    _store.reload();
    TSettingsBase* nextRun = loadedSettings();
    EXPECT_FALSE(nextRun->isSoundOff());
    EXPECT_TRUE(nextRun->isBgMusicOff());
}

TEST_F(TSettingsBaseTest, TheRunStatusIsWrittenAtOnceAndTheHeldOneStays) {
    TSettingsBase* settings = loadedSettings();
    settings->setCurrentRunStatus("Started");
    EXPECT_STREQ(settings->getLastRunStatus()->getCString(), "Closed");
    std::string written = testing_support::TemporaryFolder::read(_store.filePath());
    _store.reload();
    EXPECT_EQ(_store.store()->getStringForKey("LastRunStatus"), "Started");

    settings->setCurrentRunStatus(nullptr);
    settings->setCurrentRunStatus("");
    EXPECT_EQ(testing_support::TemporaryFolder::read(_store.filePath()), written);
    EXPECT_EQ(_store.store()->getStringForKey("LastRunStatus"), "Started");
}

TEST_F(TSettingsBaseTest, ARunKilledInTheForegroundIsSeenByTheNextAndLosesItsUnsavedSwitches) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TSettingsBase* settings = loadedSettings();
        settings->setSoundOff(true);
        settings->setCurrentRunStatus("Started");
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    _store.reload();
    TSettingsBase* nextRun = loadedSettings();
    EXPECT_STREQ(nextRun->getLastRunStatus()->getCString(), "Started");
    EXPECT_FALSE(nextRun->isLastRunStatusOK());
    EXPECT_FALSE(nextRun->isSoundOff()) << "the switch was never saved";
}

TEST_F(TSettingsBaseTest, ADamagedStoreFileIsKeptAsideAndTheSettingsStartFromTheirDefaults) {
    _store.folder().write(engine::KeyValueStore::kFileName, "<plist><dict><key>SoundOff</key><true/>");
    LogCapture log;
    _store.reload();
    TSettingsBase* settings = loadedSettings();
    EXPECT_FALSE(settings->isSoundOff());
    EXPECT_STREQ(settings->getLastRunStatus()->getCString(), "Closed");
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.contains("kept it as " + _store.filePath() + ".damaged-")) << log.joined();

    settings->setSoundOff(true);
    settings->save();
    _store.reload();
    EXPECT_TRUE(loadedSettings()->isSoundOff());
}

TEST_F(TSettingsBaseTest, TheSecretPasswordIsTheBuildSettingAndIsNeverLogged) {
    LogCapture log;
    TSettingsBase* settings = loadedSettings();
    vexlo::TString* password = settings->getSecretPassword();
    ASSERT_NE(password, nullptr);
    EXPECT_STREQ(password->getCString(), QUILLKIT_SETTINGS_PASSWORD);
    EXPECT_TRUE(engine::AutoreleasePool::getCurrent().contains(password));
    EXPECT_NE(settings->getSecretPassword(), password) << "a new text every time";
    settings->save();
    settings->setCurrentRunStatus("Started");
    EXPECT_EQ(log.count(QUILLKIT_SETTINGS_PASSWORD), 0);
}

} // namespace
