#pragma once

#include "Host/SystemUtil.h"

namespace host {

struct JavaClassesConfiguration {
    SystemUtil::Configuration system;
};

// Registers the desktop's Java-side classes with the engine's static-method bridge; the Host calls it
// at start-up, before the system looks any class up. Registering again replaces the classes.
void registerJavaClasses(const JavaClassesConfiguration& configuration = {});

} // namespace host
