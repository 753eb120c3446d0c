#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

class TSettingsDelegate;
class TString;

// The run-status texts kept under "LastRunStatus".
extern const char* const RunStatusStarted;
extern const char* const RunStatusBackgrounded;
extern const char* const RunStatusClosed;

// The framework's settings: a thin frame over the engine's key-value store holding the framework's own
// values. The sound and music switches reach the store only with save(); the run status is written at once.
class TSettingsBase : public engine::Ref {
public:
    TSettingsBase() = default;
    ~TSettingsBase() override;
    TSettingsBase(const TSettingsBase&) = delete;
    TSettingsBase& operator=(const TSettingsBase&) = delete;

    virtual TSettingsDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TSettingsDelegate* delegate) { _delegate = delegate; }
    // The version code stored by the last save, as loaded.
    virtual int getSavingVerCode() const { return _savingVerCode; }
    virtual bool isSoundOff() const { return _soundOff; }
    virtual void setSoundOff(bool soundOff) { _soundOff = soundOff; }
    virtual bool isBgMusicOff() const { return _bgMusicOff; }
    virtual void setBgMusicOff(bool bgMusicOff) { _bgMusicOff = bgMusicOff; }
    // The status with which the previous run ended, as loaded; it does not change during the run.
    virtual TString* getLastRunStatus() const { return _lastRunStatus; }
    virtual TString* getNetworkPlayerID() const { return _networkPlayerID; }
    // Holds the id and writes it encrypted at once; an empty id is held but leaves the stored one.
    virtual void setNetworkPlayerID(TString* playerID);
    virtual TString* getNetworkPlayerAlias() const { return _networkPlayerAlias; }
    virtual void setNetworkPlayerAlias(TString* alias);

    // Loads, then answers true.
    virtual bool init();
    virtual void load();
    // Writes the application's version code (when there is an application delegate) and the switches.
    virtual void save();
    // Calls onOldSettingsFound when the version code of the last save is older than the application's.
    virtual void processOldSettings();
    // True when the previous run ended in the background or was closed.
    virtual bool isLastRunStatusOK() const;
    // Writes the status and flushes the store; null or empty text writes nothing.
    virtual void setCurrentRunStatus(const char* status);
    // Stores the value encrypted under getSecretPassword() and flushes; an empty value, a null key or a
    // failed encryption writes nothing and leaves what the key held.
    virtual void saveSecret(TString* key, TString* value);
    virtual void saveSecret(const char* key, TString* value);
    // The decrypted value (autoreleased), or null when the key holds nothing or does not decrypt under
    // this password.
    virtual TString* loadSecret(TString* key);
    virtual TString* loadSecret(const char* key);
    // A new autoreleased text holding the password of the encrypted values (a build setting).
    virtual TString* getSecretPassword() const;
    // Called with the stored version code when it is older than the application's; does nothing here.
    virtual void onOldSettingsFound(int storedVersionCode);

private:
    TSettingsDelegate* _delegate = nullptr; // not retained
    int _savingVerCode = 0;
    bool _soundOff = false;
    bool _bgMusicOff = false;
    TString* _lastRunStatus = nullptr;      // retained
    TString* _networkPlayerID = nullptr;    // retained
    TString* _networkPlayerAlias = nullptr; // retained
};

} // namespace vexlo
