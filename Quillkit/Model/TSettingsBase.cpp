/*
 * Keeps the framework's settings in the engine's key-value store. load() copies them into members;
 * the switches are written back by save(), while the run status and the secrets are written and
 * flushed by their own setters. Secrets pass through saveSecret() and loadSecret(), which encrypt
 * and decrypt with the text from getSecretPassword(). processOldSettings() compares the version
 * code that load() read, so it belongs after init().
 */
#include "Quillkit/Model/TSettingsBase.h"

#include "BuildSettings.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TCryptoUtils.h"
#include "Quillkit/Base/TString.h"

#include <string>

namespace vexlo {

const char* const RunStatusStarted = "Started";
const char* const RunStatusBackgrounded = "Backgrounded";
const char* const RunStatusClosed = "Closed";

namespace {

// These names are the storage format: after a rename, values stored under the old name are no
// longer found.
constexpr const char* kSavingVerCodeKey = "SavingVerCode";
constexpr const char* kLastRunStatusKey = "LastRunStatus";
constexpr const char* kSoundOffKey = "SoundOff";
constexpr const char* kBgMusicOffKey = "BgMusicOff";
constexpr const char* kNetworkPlayerIDKey = "NetworkPlayerID";
constexpr const char* kNetworkPlayerAliasKey = "NetworkPlayerAlias";

// The password's text, or the empty password for none.
std::string passwordText(const TString* password) {
    return password ? password->getStdString() : std::string();
}

} // namespace

TSettingsBase::~TSettingsBase() {
    engine::releaseAndClear(_lastRunStatus);
    engine::releaseAndClear(_networkPlayerID);
    engine::releaseAndClear(_networkPlayerAlias);
}

bool TSettingsBase::init() {
    // load() swallows its exceptions, so init() answers true even when the store could not be
    // read.
    load();
    return true;
}

void TSettingsBase::load() {
    // A failure part-way keeps the values read so far and the defaults for the rest.
    try {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        _savingVerCode = store->getIntegerForKey(kSavingVerCodeKey, 0);

        // Drops the text of an earlier load(), which the plain assignment below would leak.
        engine::releaseAndClear(_lastRunStatus);
        std::string status = store->getStringForKey(kLastRunStatusKey);
        // An empty status counts as closed, so isLastRunStatusOK() is then true.
        _lastRunStatus = new TString(status.empty() ? std::string(RunStatusClosed) : status);

        _soundOff = store->getBoolForKey(kSoundOffKey, false);
        _bgMusicOff = store->getBoolForKey(kBgMusicOffKey, false);

        // The secrets come last, so an exception while decrypting leaves the version code, status
        // and switches already read.
        engine::assignRetained(_networkPlayerID, loadSecret(kNetworkPlayerIDKey));
        engine::assignRetained(_networkPlayerAlias, loadSecret(kNetworkPlayerAliasKey));
    } catch (...) {
    }
}

void TSettingsBase::save() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Without an application there is no version code to record; the stored one stays.
    if (TAppDelegateBase* application = TAppDelegateBase::getInstance()) {
        store->setIntegerForKey(kSavingVerCodeKey, application->getAppInfo().appVerCode);
    }
    store->setBoolForKey(kSoundOffKey, _soundOff);
    store->setBoolForKey(kBgMusicOffKey, _bgMusicOff);
    store->flush();
}

bool TSettingsBase::isLastRunStatusOK() const {
    // The status is null before load(), or when load() failed before reaching it; that counts as
    // not OK.
    return _lastRunStatus && (_lastRunStatus->isEqualToString(RunStatusBackgrounded) ||
                              _lastRunStatus->isEqualToString(RunStatusClosed));
}

void TSettingsBase::setCurrentRunStatus(const char* status) {
    if (!status || !*status) {
        return;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Only the store changes, not _lastRunStatus. If the process dies while the store says
    // "Started", the next run loads that and isLastRunStatusOK() answers false.
    store->setStringForKey(kLastRunStatusKey, status);
    store->flush();
}

void TSettingsBase::processOldSettings() {
    TAppDelegateBase* application = TAppDelegateBase::getInstance();
    int versionCode = application ? application->getAppInfo().appVerCode : 0;
    if (versionCode < 1) {
        return;
    }
    // With 11 stored and an application at 12 the hook gets 11; with 12 stored nothing happens. A
    // store without a version code counts as 0 and is reported as old. save() does not update
    // _savingVerCode, so a second call in the same run reports again.
    if (_savingVerCode < versionCode) {
        onOldSettingsFound(_savingVerCode);
    }
}

void TSettingsBase::setNetworkPlayerID(TString* playerID) {
    // Compares the objects, not their texts: an equal id in another object is still held and
    // written.
    if (playerID == _networkPlayerID) {
        return;
    }
    engine::assignRetained(_networkPlayerID, playerID);
    saveSecret(kNetworkPlayerIDKey, playerID);
}

void TSettingsBase::setNetworkPlayerAlias(TString* alias) {
    if (alias == _networkPlayerAlias) {
        return;
    }
    engine::assignRetained(_networkPlayerAlias, alias);
    saveSecret(kNetworkPlayerAliasKey, alias);
}

void TSettingsBase::saveSecret(TString* key, TString* value) {
    std::string text = value ? value->getStdString() : std::string();
    if (text.empty() || !key) {
        return;
    }
    std::string encrypted = TCryptoUtils::aesQuickEncrypt(text.data(), static_cast<unsigned>(text.size()),
                                                          passwordText(getSecretPassword()));
    if (encrypted.empty()) {
        return;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setStringForKey(key->getStdString(), encrypted);
    store->flush();
}

void TSettingsBase::saveSecret(const char* key, TString* value) {
    if (!key) {
        return;
    }
    // Hands over to the virtual form above, so a subclass that overrides that one also covers
    // calls with a plain text key.
    saveSecret(TString::create(key), value);
}

TString* TSettingsBase::loadSecret(TString* key) {
    if (!key) {
        return nullptr;
    }
    std::string stored = engine::KeyValueStore::getInstance()->getStringForKey(key->getStdString());
    if (stored.empty()) {
        return nullptr;
    }
    std::string plain = TCryptoUtils::aesQuickDecrypt(stored.data(), static_cast<unsigned>(stored.size()),
                                                      passwordText(getSecretPassword()));
    return plain.empty() ? nullptr : TString::create(plain);
}

TString* TSettingsBase::loadSecret(const char* key) {
    if (!key) {
        return nullptr;
    }
    return loadSecret(TString::create(key));
}

TString* TSettingsBase::getSecretPassword() const {
    // Saving and loading both ask here, so a stored value decrypts only while this answers the
    // text it was saved under.
    return TString::create(QUILLKIT_SETTINGS_PASSWORD);
}

void TSettingsBase::onOldSettingsFound(int /*storedVersionCode*/) {}

} // namespace vexlo
