#pragma once

#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Model/TSettingsBase.h"

namespace vexlo {

// The settings singleton. The game constructs its own subclass first, so getInstance() answers that.
class TSettings : public TSettingsBase {
public:
    // Constructs a TSettings, which its constructor makes the shared instance, and answers its init().
    static bool initSharedInstance();
    // The shared instance; when there is none, one is made the way the last installed one was (see
    // initSharedInstanceOf), a plain TSettings when no subclass installed itself.
    static TSettings* getInstance();
    // The shared instance or null; never makes one.
    static TSettings* getExistingInstance() { return s_instance; }
    // Throws a TException* "TSettings instance already exists" when there is one.
    TSettings();
    ~TSettings() override;

    bool init() override;
    // The base forms; a subclass can change how every secret is kept by overriding these two.
    void saveSecret(TString* key, TString* value) override;
    TString* loadSecret(TString* key) override;
    using TSettingsBase::loadSecret;
    using TSettingsBase::saveSecret;

protected:
    // A subclass's own initSharedInstance() installs itself with this: constructs a Subclass (the TSettings
    // constructor makes it the shared instance), answers its init(), and has getInstance() make a
    // Subclass, never a plain TSettings, should the shared instance be gone later.
    template <typename Subclass>
    static bool initSharedInstanceOf() {
        s_makeSharedInstance = &TSingletonGuard::constructAndInit<Subclass>;
        return TSingletonGuard::constructAndInit<Subclass>();
    }
    // Whether a settings singleton exists, without making one.
    static bool hasSharedInstance() { return s_instance != nullptr; }

private:
    static TSettings* s_instance;
    static bool (*s_makeSharedInstance)();
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
