#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Platform/Bridge/JavaEnv.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"

namespace engine {

// A static method found by the engine's own lookup. classID is a local reference that the caller
// deletes once the call has returned.
struct JavaStaticMethodInfo {
    JavaEnv* env = nullptr;
    JavaClassRef classID = nullptr;
    JavaMethodID methodID = nullptr;
};

// The engine's own static-method lookup, for bridges that call a class now and then: the class and
// the method are found anew on every call and nothing is cached.
class JavaHelper {
public:
    // The calling thread's environment, attaching the thread when it is not attached; null, with a log
    // line, when there is none.
    static JavaEnv* getEnv();

    // On success info holds the environment, a local class reference and the method. On failure the
    // pending lookup error is cleared, nothing is held and the result is false.
    static bool getStaticMethodInfo(JavaStaticMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);

    // Whole calls: the lookup, texts (std::string, string views, character pointers; a null pointer
    // or nullptr is the null string) made into local strings, the call, and every local reference
    // deleted before returning. A missing class or method gives the default and calls nothing.
    template <typename... Arguments>
    static void callStaticVoidMethod(const char* classPath, const char* methodName, const char* signature,
                                     const Arguments&... arguments) {
        JavaStaticMethodInfo info;
        if (getStaticMethodInfo(info, classPath, methodName, signature)) {
            JavaLocalRef<JavaClassHandle> classReference(info.env, info.classID);
            std::vector<JavaLocalRef<JavaStringHandle>> strings;
            info.env->callStaticVoidMethod(info.classID, info.methodID,
                                           convert(info.env, strings, arguments)...);
        }
    }
    template <typename... Arguments>
    static bool callStaticBooleanMethod(const char* classPath, const char* methodName, const char* signature,
                                        const Arguments&... arguments) {
        JavaStaticMethodInfo info;
        if (!getStaticMethodInfo(info, classPath, methodName, signature)) {
            return false;
        }
        JavaLocalRef<JavaClassHandle> classReference(info.env, info.classID);
        std::vector<JavaLocalRef<JavaStringHandle>> strings;
        return info.env->callStaticBooleanMethod(info.classID, info.methodID,
                                                 convert(info.env, strings, arguments)...);
    }
    template <typename... Arguments>
    static std::int32_t callStaticIntMethod(const char* classPath, const char* methodName,
                                            const char* signature, const Arguments&... arguments) {
        JavaStaticMethodInfo info;
        if (!getStaticMethodInfo(info, classPath, methodName, signature)) {
            return 0;
        }
        JavaLocalRef<JavaClassHandle> classReference(info.env, info.classID);
        std::vector<JavaLocalRef<JavaStringHandle>> strings;
        return info.env->callStaticIntMethod(info.classID, info.methodID,
                                             convert(info.env, strings, arguments)...);
    }
    // The returned string's text; nothing when it is null or the method is missing.
    template <typename... Arguments>
    static std::optional<std::string> callStaticStringMethod(const char* classPath, const char* methodName,
                                                             const char* signature,
                                                             const Arguments&... arguments) {
        JavaStaticMethodInfo info;
        if (!getStaticMethodInfo(info, classPath, methodName, signature)) {
            return std::nullopt;
        }
        JavaLocalRef<JavaClassHandle> classReference(info.env, info.classID);
        std::vector<JavaLocalRef<JavaStringHandle>> strings;
        JavaLocalRef<JavaStringHandle> result(
            info.env, static_cast<JavaStringRef>(info.env->callStaticObjectMethod(
                          info.classID, info.methodID, convert(info.env, strings, arguments)...)));
        return info.env->getStringUTF(result.get());
    }

private:
    template <typename T>
    static JavaArgument convert(JavaEnv* env, std::vector<JavaLocalRef<JavaStringHandle>>& strings,
                                const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return JavaArgument(nullptr);
        } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
            if (!value) {
                return JavaArgument(nullptr);
            }
            strings.emplace_back(env, env->newStringUTF(value));
            return JavaArgument(strings.back().get());
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            strings.emplace_back(env, env->newStringUTF(std::string_view(value)));
            return JavaArgument(strings.back().get());
        } else {
            return JavaArgument(value);
        }
    }
};

} // namespace engine
