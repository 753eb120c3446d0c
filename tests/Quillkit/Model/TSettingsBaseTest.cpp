/*
 * Checks how the base settings load from, and write to, a key-value store kept in a temporary
 * folder. Many tests reload the store so that the values come from the file, and make a second
 * settings object to stand for the next run. Switches reach the file with save(), while the run
 * status and the encrypted player values are written by their setters. The application delegate
 * supplies the version code just by existing, and the secret tests add a fake cipher that the
 * native service must look up before use.
 */
#include "Quillkit/Model/TSettingsBase.h"

#include "BuildSettings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Support/FakeCryptoUtil.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"
#include "Support/TestAppDelegate.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::LogCapture;
using vexlo::TSettingsBase;

class TSettingsBaseTest : public ::testing::Test {
protected:
    // A settings object as a new run makes it: loaded from the store file.
    static TSettingsBase* loadedSettings() {
        // init() does the loading, so the object reflects the store as it is at this call.
        // autorelease() leaves the only reference to the pool, which TearDown() drains, so callers
        // must not release the object.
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
    EXPECT_EQ(settings->getNetworkPlayerID(), nullptr);
    EXPECT_EQ(settings->getNetworkPlayerAlias(), nullptr);
}

TEST_F(TSettingsBaseTest, LoadsTheStoredValues) {
    _store.store()->setIntegerForKey("SavingVerCode", 9000);
    _store.store()->setBoolForKey("SoundOff", true);
    _store.store()->setBoolForKey("BgMusicOff", true);
    _store.store()->setStringForKey("LastRunStatus", "Backgrounded");
    // Flushing and reloading drops the values in memory, so what init() reads below has been
    // through the file.
    ASSERT_TRUE(_store.store()->flush());
    _store.reload();

    TSettingsBase* settings = loadedSettings();
    EXPECT_EQ(settings->getSavingVerCode(), 9000);
    EXPECT_TRUE(settings->isSoundOff());
    EXPECT_TRUE(settings->isBgMusicOff());
    EXPECT_STREQ(settings->getLastRunStatus()->getCString(), "Backgrounded");
}

// Only an exact "Backgrounded" or "Closed" passes, and case counts: "closed" is loaded as it is
// and fails. An empty text is loaded as "Closed", so it passes like a fresh store.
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
    // The held status is the one the previous run left, read at load. Writing the current one must
    // not replace it, or the game could no longer tell how that run ended.
    EXPECT_STREQ(settings->getLastRunStatus()->getCString(), "Closed");
    std::string written = testing_support::TemporaryFolder::read(_store.filePath());
    _store.reload();
    EXPECT_EQ(_store.store()->getStringForKey("LastRunStatus"), "Started");

    // Null and empty statuses are ignored: the file stays the same to the byte, and "Started"
    // remains.
    settings->setCurrentRunStatus(nullptr);
    settings->setCurrentRunStatus("");
    EXPECT_EQ(testing_support::TemporaryFolder::read(_store.filePath()), written);
    EXPECT_EQ(_store.store()->getStringForKey("LastRunStatus"), "Started");
}

TEST_F(TSettingsBaseTest, ARunKilledInTheForegroundIsSeenByTheNextAndLosesItsUnsavedSwitches) {
    // The child stands for a run that dies. SIGKILL cannot be handled, so no destructor,
    // TearDown() or exit handler runs there, and only what was already in the file is left for the
    // parent to read.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TSettingsBase* settings = loadedSettings();
        settings->setSoundOff(true);
        settings->setCurrentRunStatus("Started");
        raise(SIGKILL);
        // Reached only if the signal did not end the process; the child then exits normally and
        // the WIFSIGNALED check fails the test in the parent.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The parent's store object was loaded before the fork and does not see the child's changes in
    // memory, so it has to read the file again.
    _store.reload();
    TSettingsBase* nextRun = loadedSettings();
    EXPECT_STREQ(nextRun->getLastRunStatus()->getCString(), "Started");
    EXPECT_FALSE(nextRun->isLastRunStatusOK());
    EXPECT_FALSE(nextRun->isSoundOff()) << "the switch was never saved";
}

TEST_F(TSettingsBaseTest, ADamagedStoreFileIsKeptAsideAndTheSettingsStartFromTheirDefaults) {
    // The text breaks off before the dict and plist are closed, so even the complete SoundOff
    // entry in it is not taken over.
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
    // The pool still holds the first text, so its address cannot have been reused, and a different
    // pointer does prove a new object.
    EXPECT_NE(settings->getSecretPassword(), password) << "a new text every time";
    settings->save();
    settings->setCurrentRunStatus("Started");
    EXPECT_EQ(log.count(QUILLKIT_SETTINGS_PASSWORD), 0);
}

// The smallest application delegate, carrying the version code of the running app.
class VersionedDelegate : public testing_support::TestAppDelegate {
public:
    explicit VersionedDelegate(int versionCode) { _appInfo.appVerCode = versionCode; }
};

// Records the hook's calls.
class UpgradeRecordingSettings : public TSettingsBase {
public:
    std::vector<int> oldVersionCodes;
    void onOldSettingsFound(int storedVersionCode) override { oldVersionCodes.push_back(storedVersionCode); }
};

// Keeps its secrets under another password.
class OtherPasswordSettings : public TSettingsBase {
public:
    vexlo::TString* getSecretPassword() const override { return vexlo::TString::create("another password"); }
};

struct DelegateRelease {
    void operator()(VersionedDelegate* delegate) const { delegate->release(); }
};
using DelegateHolder = std::unique_ptr<VersionedDelegate, DelegateRelease>;

TEST_F(TSettingsBaseTest, SaveRecordsTheApplicationsVersionCode) {
    _store.store()->setIntegerForKey("SavingVerCode", 9000);
    ASSERT_TRUE(_store.store()->flush());
    {
        DelegateHolder application(new VersionedDelegate(10000));
        TSettingsBase* settings = loadedSettings();
        settings->save();
        // save() writes the application's 10000, but the object goes on answering the 9000 it
        // loaded, so an upgrade stays visible for the rest of the run.
        EXPECT_EQ(settings->getSavingVerCode(), 9000) << "the loaded code stays for the run";
        _store.reload();
        EXPECT_EQ(_store.store()->getIntegerForKey("SavingVerCode"), 10000);
    }
    // The holder's scope has ended, so there is no application to ask. The stored code is then
    // left as it was and not overwritten with zero.
    _store.store()->setIntegerForKey("SavingVerCode", 9000);
    loadedSettings()->save();
    _store.reload();
    EXPECT_EQ(_store.store()->getIntegerForKey("SavingVerCode"), 9000) << "no application, no code to record";
}

TEST_F(TSettingsBaseTest, SettingsOfAnOlderVersionAreReported) {
    // The hook gets the stored code when it is lower than the application's: 9000 against 10000
    // reports 9000, and a store without a code counts as 0 and is reported too. Equal or newer
    // codes report nothing, nor does an application code of 0 or -1, since 9000 is not below
    // either.
    const struct {
        int stored;
        int application;
        std::vector<int> reported;
    } cases[] = {
        {9000, 10000, {9000}}, {0, 10000, {0}}, {10000, 10000, {}},
        {12000, 10000, {}},    {9000, 0, {}},   {9000, -1, {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.stored) + " stored, app " + std::to_string(item.application));
        _store.store()->setIntegerForKey("SavingVerCode", item.stored);
        DelegateHolder application(new VersionedDelegate(item.application));
        auto* settings = new UpgradeRecordingSettings();
        settings->init();
        settings->processOldSettings();
        EXPECT_EQ(settings->oldVersionCodes, item.reported);
        settings->release();
    }
    auto* withoutApplication = new UpgradeRecordingSettings();
    withoutApplication->init();
    withoutApplication->processOldSettings();
    EXPECT_TRUE(withoutApplication->oldVersionCodes.empty());
    withoutApplication->release();
}

TEST_F(TSettingsBaseTest, TheHookFiresOnEveryStartUntilTheFirstSave) {
    _store.store()->setIntegerForKey("SavingVerCode", 9000);
    ASSERT_TRUE(_store.store()->flush());
    DelegateHolder application(new VersionedDelegate(10000));
    // Run 0 finds 9000 under 10000 and does not save, so run 1 finds the same. Run 1 saves after
    // the hook, which stores 10000, and run 2 has nothing to report. A hook must therefore bear
    // being called again for the same old version.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        _store.reload();
        auto* settings = new UpgradeRecordingSettings();
        settings->init();
        settings->processOldSettings();
        EXPECT_EQ(settings->oldVersionCodes.size(), run < 2 ? 1u : 0u);
        if (run == 1) {
            settings->save();
        }
        settings->release();
    }
}

class TSettingsBaseSecretTest : public TSettingsBaseTest {
protected:
    void SetUp() override {
        _crypto = std::make_unique<testing_support::FakeCryptoUtil>();
        // The service looks the classes up in init(), so this has to follow the making of the
        // fake; before it, the service would not know the cipher.
        resolveJavaClasses();
    }
    void TearDown() override {
        // The fake goes first and the lookup follows, or the service would keep what it had found
        // in the fake for later tests.
        _crypto.reset();
        resolveJavaClasses();
        TSettingsBaseTest::TearDown();
    }
    static void resolveJavaClasses() {
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    std::string storedText(const char* key) const { return _store.store()->getStringForKey(key); }

    std::unique_ptr<testing_support::FakeCryptoUtil> _crypto;
};

TEST_F(TSettingsBaseSecretTest, ThePlayerIdAndAliasAreStoredEncryptedAtOnce) {
    TSettingsBase* settings = loadedSettings();
    settings->setNetworkPlayerID(vexlo::TString::create("player-42"));
    settings->setNetworkPlayerAlias(vexlo::TString::create("Ana"));
    EXPECT_STREQ(settings->getNetworkPlayerID()->getCString(), "player-42");

    // save() has not been called, so what the reload finds was written by the setters themselves.
    _store.reload();
    EXPECT_FALSE(storedText("NetworkPlayerID").empty());
    EXPECT_EQ(storedText("NetworkPlayerID").find("player-42"), std::string::npos) << "never the plain text";
    TSettingsBase* nextRun = loadedSettings();
    ASSERT_NE(nextRun->getNetworkPlayerID(), nullptr);
    EXPECT_STREQ(nextRun->getNetworkPlayerID()->getCString(), "player-42");
    ASSERT_NE(nextRun->getNetworkPlayerAlias(), nullptr);
    EXPECT_STREQ(nextRun->getNetworkPlayerAlias()->getCString(), "Ana");
}

TEST_F(TSettingsBaseSecretTest, AnEmptyIdIsHeldButTheStoredOneStays) {
    TSettingsBase* settings = loadedSettings();
    settings->setNetworkPlayerID(vexlo::TString::create("player-42"));
    std::string stored = storedText("NetworkPlayerID");
    // An empty or null id changes only the held value. The encrypted entry stays, so the next load
    // brings "player-42" back; clearing the id this way does not last beyond the run.
    settings->setNetworkPlayerID(vexlo::TString::create(""));
    EXPECT_STREQ(settings->getNetworkPlayerID()->getCString(), "");
    EXPECT_EQ(storedText("NetworkPlayerID"), stored);
    settings->setNetworkPlayerID(nullptr);
    EXPECT_EQ(settings->getNetworkPlayerID(), nullptr);
    EXPECT_EQ(storedText("NetworkPlayerID"), stored);

    _store.reload();
    EXPECT_STREQ(loadedSettings()->getNetworkPlayerID()->getCString(), "player-42");
}

TEST_F(TSettingsBaseSecretTest, SettingTheHeldIdAgainWritesNothing) {
    TSettingsBase* settings = loadedSettings();
    vexlo::TString* id = vexlo::TString::create("player-42");
    settings->setNetworkPlayerID(id);
    // Counting encryptions shows a repeated write that would leave no other trace, even one that
    // stores an equal text.
    int written = _crypto->encryptions();
    settings->setNetworkPlayerID(id);
    EXPECT_EQ(_crypto->encryptions(), written);
    EXPECT_EQ(settings->getNetworkPlayerID(), id);
}

TEST_F(TSettingsBaseSecretTest, SecretsRoundTripAndRefuseWhatDoesNotDecrypt) {
    TSettingsBase* settings = loadedSettings();
    settings->saveSecret("Token", vexlo::TString::create("s3cr3t"));
    ASSERT_NE(settings->loadSecret("Token"), nullptr);
    EXPECT_STREQ(settings->loadSecret(vexlo::TString::create("Token"))->getCString(), "s3cr3t");
    EXPECT_TRUE(engine::AutoreleasePool::getCurrent().contains(settings->loadSecret("Token")));

    auto* other = new OtherPasswordSettings();
    other->init();
    EXPECT_EQ(other->loadSecret("Token"), nullptr) << "stored under another password";
    other->release();

    _store.store()->setStringForKey("Damaged", "not an encrypted text");
    ::testing::internal::CaptureStdout();
    // The failed decoding prints to standard output, which is captured here to check the message
    // and keep it out of the test's own output. The result is null, as for a missing key.
    EXPECT_EQ(settings->loadSecret("Damaged"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("invalid base64 string"), std::string::npos);
    EXPECT_EQ(settings->loadSecret("Missing"), nullptr);
    // The casts choose between the two overloads; a bare nullptr would be ambiguous.
    EXPECT_EQ(settings->loadSecret(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(settings->loadSecret(static_cast<vexlo::TString*>(nullptr)), nullptr);
}

TEST_F(TSettingsBaseSecretTest, NothingIsWrittenForAnEmptyValueANullKeyOrAFailedCipher) {
    TSettingsBase* settings = loadedSettings();
    settings->saveSecret("Token", vexlo::TString::create("first"));
    std::string stored = storedText("Token");
    settings->saveSecret("Token", vexlo::TString::create(""));
    settings->saveSecret("Token", nullptr);
    EXPECT_EQ(storedText("Token"), stored);
    settings->saveSecret(static_cast<const char*>(nullptr), vexlo::TString::create("x"));
    settings->saveSecret(static_cast<vexlo::TString*>(nullptr), vexlo::TString::create("x"));

    // With the cipher gone the save gives up before the entry is touched, so "first" is not lost
    // to an empty or plain text.
    _crypto.reset();
    resolveJavaClasses();
    settings->saveSecret("Token", vexlo::TString::create("second"));
    EXPECT_EQ(storedText("Token"), stored) << "no cipher: the earlier value stays";
}

TEST_F(TSettingsBaseSecretTest, ThePasswordIsNeverLogged) {
    testing_support::LogCapture log;
    TSettingsBase* settings = loadedSettings();
    settings->setNetworkPlayerID(vexlo::TString::create("player-42"));
    settings->loadSecret("NetworkPlayerID");
    settings->loadSecret("Missing");
    EXPECT_EQ(log.count(QUILLKIT_SETTINGS_PASSWORD), 0);
}

} // namespace
