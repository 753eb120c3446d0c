#pragma once

#include "Engine/Platform/Bridge/JavaCachedMethod.h"
#include "Engine/Platform/Bridge/JavaEnv.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"

namespace vexlo {

class TString;

// One call of a static method of com/quillkit/util/NativeService through the native bridge's class
// reference: the calling thread's environment, the class and the cached method, or an empty call (false)
// when any of them is missing, so that the operation does nothing.
struct NativeServiceCall {
    engine::JavaEnv* env = nullptr;
    engine::JavaClassRef javaClass = nullptr;
    engine::JavaMethodID method = nullptr;
    explicit operator bool() const { return method != nullptr; }

    static NativeServiceCall prepare(engine::JavaCachedMethod& method);

    template <typename... Arguments>
    static void callVoid(engine::JavaCachedMethod& method, Arguments... arguments) {
        if (NativeServiceCall call = prepare(method)) {
            call.env->callStaticVoidMethod(call.javaClass, call.method, arguments...);
        }
    }

    // A Java string of the text, deleted when the holder goes; the null string for a null text.
    static engine::JavaLocalRef<engine::JavaStringHandle> javaString(engine::JavaEnv* env,
                                                                     const TString* text);
};

} // namespace vexlo
