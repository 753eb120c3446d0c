/*
 * Gathers what a static Java call needs, giving up at the first missing piece, so that callVoid
 * can test one result before calling.
 */
#include "Quillkit/Base/NativeServiceCall.h"

#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"

namespace vexlo {

NativeServiceCall NativeServiceCall::prepare(engine::JavaCachedMethod& method) {
    TNativeService* service = TNativeService::getInstance();
    engine::JavaClassRef javaClass = service->getJclassNativeService();
    if (!javaClass) {
        return {};
    }
    engine::JavaEnv* env = service->getJNIEnv();
    if (!env) {
        return {};
    }
    // A null method ID still leaves the call false, although env and javaClass are set.
    return NativeServiceCall{env, javaClass, method.get(env, javaClass)};
}

engine::JavaLocalRef<engine::JavaStringHandle> NativeServiceCall::javaString(engine::JavaEnv* env,
                                                                             const TString* text) {
    return {env, env->newStringUTF(text ? text->getCString() : nullptr)};
}

} // namespace vexlo
