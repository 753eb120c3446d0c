#include "Host/JavaClasses/NativeMethods.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"

namespace host {

engine::JavaEnv* javaEnvOfThisThread() {
    engine::JavaVirtualMachine* machine = engine::JavaVirtualMachine::getInstance();
    engine::JavaEnv* env = nullptr;
    if (machine->getEnv(&env, engine::JavaVirtualMachine::kVersion1_4) == engine::JavaVirtualMachine::Ok ||
        machine->attachCurrentThread(&env) == engine::JavaVirtualMachine::Ok) {
        return env;
    }
    engine::log("Host: no Java environment for a native call");
    return nullptr;
}

} // namespace host
