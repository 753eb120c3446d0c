#pragma once

#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Model/TSettingsBase.h"

namespace vexlo {

// The settings singleton. The game constructs its own subclass first, so getInstance() answers that.
class TSettings : public TSettingsBase {
public:
    // Throws a TException* "TSettings instance already exists" when there is one.
    TSettings();
    ~TSettings() override;

    // Constructs a TSettings and runs its init (which loads the store).
    static void initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TSettings* getInstance();

    bool init() override;
    // The base forms; a subclass can change how every secret is kept by overriding these two.
    void saveSecret(TString* key, TString* value) override;
    TString* loadSecret(TString* key) override;
    using TSettingsBase::loadSecret;
    using TSettingsBase::saveSecret;

protected:
    // Whether a settings singleton exists, without making one.
    static bool hasSharedInstance() { return s_instance != nullptr; }

private:
    static TSettings* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
