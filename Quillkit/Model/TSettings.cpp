/*
 * Makes the settings base a singleton whose init() loads the stored values, so settings made by
 * getInstance() have already been through load().
 */
#include "Quillkit/Model/TSettings.h"

#include "Quillkit/Base/TSingletonGuard.h"

namespace vexlo {

TSettings* TSettings::s_instance = nullptr;
TObjectAutoRelease TSettings::s_instanceGuard;
bool (*TSettings::s_makeSharedInstance)() = &TSingletonGuard::constructAndInit<TSettings>;

TSettings::TSettings() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TSettings");
}

TSettings::~TSettings() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

bool TSettings::initSharedInstance() {
    return TSingletonGuard::constructAndInit<TSettings>();
}

TSettings* TSettings::getInstance() {
    if (!s_instance) {
        s_makeSharedInstance();
    }
    return s_instance;
}

bool TSettings::init() {
    // Loading calls the virtual loadSecret(), so a subclass's override already runs in here and
    // must not need anything set up later.
    return TSettingsBase::init();
}

void TSettings::saveSecret(TString* key, TString* value) {
    TSettingsBase::saveSecret(key, value);
}

TString* TSettings::loadSecret(TString* key) {
    return TSettingsBase::loadSecret(key);
}

} // namespace vexlo
