#include "Quillkit/Model/TSettingsBase.h"

#include "BuildSettings.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/Base/TString.h"

#include <string>

namespace vexlo {

const char* const RunStatusStarted = "Started";
const char* const RunStatusBackgrounded = "Backgrounded";
const char* const RunStatusClosed = "Closed";

namespace {

constexpr const char* kSavingVerCodeKey = "SavingVerCode";
constexpr const char* kLastRunStatusKey = "LastRunStatus";
constexpr const char* kSoundOffKey = "SoundOff";
constexpr const char* kBgMusicOffKey = "BgMusicOff";

} // namespace

TSettingsBase::~TSettingsBase() {
    engine::releaseAndClear(_lastRunStatus);
}

bool TSettingsBase::init() {
    load();
    return true;
}

void TSettingsBase::load() {
    // A failure part-way keeps the values read so far and the defaults for the rest.
    try {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        _savingVerCode = store->getIntegerForKey(kSavingVerCodeKey, 0);

        engine::releaseAndClear(_lastRunStatus);
        std::string status = store->getStringForKey(kLastRunStatusKey);
        _lastRunStatus = new TString(status.empty() ? std::string(RunStatusClosed) : status);

        _soundOff = store->getBoolForKey(kSoundOffKey, false);
        _bgMusicOff = store->getBoolForKey(kBgMusicOffKey, false);
    } catch (...) {
    }
}

void TSettingsBase::save() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(kSoundOffKey, _soundOff);
    store->setBoolForKey(kBgMusicOffKey, _bgMusicOff);
    store->flush();
}

bool TSettingsBase::isLastRunStatusOK() const {
    return _lastRunStatus && (_lastRunStatus->isEqualToString(RunStatusBackgrounded) ||
                              _lastRunStatus->isEqualToString(RunStatusClosed));
}

void TSettingsBase::setCurrentRunStatus(const char* status) {
    if (!status || !*status) {
        return;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setStringForKey(kLastRunStatusKey, status);
    store->flush();
}

TString* TSettingsBase::getSecretPassword() const {
    return TString::create(QUILLKIT_SETTINGS_PASSWORD);
}

void TSettingsBase::onOldSettingsFound(int /*storedVersionCode*/) {}

} // namespace vexlo
