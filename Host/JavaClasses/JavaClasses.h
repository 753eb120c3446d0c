#pragma once

#include "Host/JavaClasses/GameServices.h"
#include "Host/JavaClasses/NativeService.h"
#include "Host/JavaClasses/SystemUtil.h"
#include "Host/JavaClasses/UtilityHelper.h"

namespace host {

struct JavaClassesConfiguration {
    SystemUtil::Configuration system{};
    UtilityHelper::Configuration utility{};
    NativeService::Configuration nativeService{};
    GameServices::Configuration gameServices{};
};

// Registers the desktop's Java-side classes with the engine's static-method bridge; the Host calls it
// at start-up, before the system looks any class up. Registering again replaces the classes. The
// game services report their outcomes through the system's native functions. The
// advertising classes are left out: without them the system shows no advertisements.
void registerJavaClasses(const JavaClassesConfiguration& configuration = {});

} // namespace host
