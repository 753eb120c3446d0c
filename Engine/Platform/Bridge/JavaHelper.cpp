#include "Engine/Platform/Bridge/JavaHelper.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"

namespace engine {

JavaEnv* JavaHelper::getEnv() {
    JavaVirtualMachine* machine = JavaVirtualMachine::getInstance();
    JavaEnv* env = nullptr;
    int result = machine->getEnv(&env, JavaVirtualMachine::kVersion1_4);
    if (result == JavaVirtualMachine::Detached) {
        if (machine->attachCurrentThread(&env) != JavaVirtualMachine::Ok) {
            log("JavaHelper: failed to attach the thread to the Java side");
            return nullptr;
        }
        return env;
    }
    if (result != JavaVirtualMachine::Ok) {
        log("JavaHelper: failed to get the Java environment (%d)", result);
        return nullptr;
    }
    return env;
}

bool JavaHelper::getStaticMethodInfo(JavaStaticMethodInfo& info, const char* classPath,
                                     const char* methodName, const char* signature) {
    info = JavaStaticMethodInfo();
    JavaEnv* env = getEnv();
    if (!env) {
        return false;
    }
    JavaClassRef javaClass = env->findClass(classPath);
    if (!javaClass) {
        log("JavaHelper: class %s not found", classPath ? classPath : "(null)");
        env->exceptionClear();
        return false;
    }
    JavaMethodID method = env->getStaticMethodID(javaClass, methodName, signature);
    if (!method) {
        log("JavaHelper: static method %s.%s%s not found", classPath, methodName ? methodName : "(null)",
            signature ? signature : "(null)");
        env->exceptionClear();
        env->deleteLocalRef(javaClass);
        return false;
    }
    info.env = env;
    info.classID = javaClass;
    info.methodID = method;
    return true;
}

} // namespace engine
