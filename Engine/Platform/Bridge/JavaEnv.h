#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "Engine/Platform/Bridge/JavaArgument.h"
#include "Engine/Platform/Bridge/JavaReference.h"
#include "Engine/Platform/Bridge/JavaValue.h"

namespace engine {

// One thread's view of the Java side, obtained from JavaVirtualMachine::getEnv. It finds classes and
// static methods, makes and reads strings and arrays, and calls static methods. Like the JVM's native
// interface it is used only on its own thread, and a failed lookup leaves a pending error that the
// caller checks and clears; lookups and calls made while an error is pending are refused.
class JavaEnv {
public:
    int getVersion() const;

    // A local reference to the class, or null with a pending NoClassDefFoundError.
    JavaClassRef findClass(const char* classPath);
    // Null with a pending NoSuchMethodError when the class has no static method of that name and
    // signature.
    JavaMethodID getStaticMethodID(JavaClassRef javaClass, const char* name, const char* signature);

    // Whether the method was found on this class (not on another one of the same name).
    bool isMethodOfClass(JavaClassRef javaClass, JavaMethodID method);

    bool exceptionCheck() const { return _pendingError.has_value(); }
    void exceptionClear() { _pendingError.reset(); }
    // Writes the pending error to the debug log and clears it.
    void exceptionDescribe();
    std::string getPendingErrorText() const { return _pendingError.value_or(std::string()); }

    JavaObjectRef newGlobalRef(JavaObjectRef reference);
    template <typename T>
    requires std::derived_from<T, JavaObjectHandle> T* newGlobalRef(T* reference) {
        return static_cast<T*>(newGlobalRef(static_cast<JavaObjectRef>(reference)));
    }
    void deleteGlobalRef(JavaObjectRef reference);
    void deleteLocalRef(JavaObjectRef reference);
    std::size_t getLocalReferenceCount() const { return _locals.size(); }

    // A null text gives the null string.
    JavaStringRef newStringUTF(const char* text);
    JavaStringRef newStringUTF(std::string_view text);
    // The string's UTF-8 text; nothing for the null string.
    std::optional<std::string> getStringUTF(JavaStringRef text);

    std::size_t getArrayLength(JavaArrayRef array);
    JavaByteArrayRef newByteArray(const void* bytes, std::size_t length);
    JavaIntArrayRef newIntArray(const std::int32_t* values, std::size_t length);
    // False, with a pending ArrayIndexOutOfBoundsException, when the region is not inside the array.
    bool getByteArrayRegion(JavaByteArrayRef array, std::size_t start, std::size_t length, void* bytes);
    bool setByteArrayRegion(JavaByteArrayRef array, std::size_t start, std::size_t length, const void* bytes);
    bool getIntArrayRegion(JavaIntArrayRef array, std::size_t start, std::size_t length,
                           std::int32_t* values);
    bool setIntArrayRegion(JavaIntArrayRef array, std::size_t start, std::size_t length,
                           const std::int32_t* values);

    // Static calls. The arguments must match the method's signature in number and kind, and the call
    // its return kind (Object for strings and arrays); otherwise an assertion and the default result.
    // A failure inside the Java side is logged and gives the default result (false, 0, null).
    template <typename... Arguments>
    void callStaticVoidMethod(JavaClassRef javaClass, JavaMethodID method, Arguments&&... arguments) {
        call(javaClass, method, ReturnCategory::Void, pack(std::forward<Arguments>(arguments)...));
    }
    template <typename... Arguments>
    bool callStaticBooleanMethod(JavaClassRef javaClass, JavaMethodID method, Arguments&&... arguments) {
        return call(javaClass, method, ReturnCategory::Boolean, pack(std::forward<Arguments>(arguments)...))
            .asBoolean();
    }
    template <typename... Arguments>
    std::int32_t callStaticIntMethod(JavaClassRef javaClass, JavaMethodID method, Arguments&&... arguments) {
        return call(javaClass, method, ReturnCategory::Int, pack(std::forward<Arguments>(arguments)...))
            .asInt();
    }
    template <typename... Arguments>
    std::int64_t callStaticLongMethod(JavaClassRef javaClass, JavaMethodID method, Arguments&&... arguments) {
        return call(javaClass, method, ReturnCategory::Long, pack(std::forward<Arguments>(arguments)...))
            .asLong();
    }
    template <typename... Arguments>
    float callStaticFloatMethod(JavaClassRef javaClass, JavaMethodID method, Arguments&&... arguments) {
        return call(javaClass, method, ReturnCategory::Float, pack(std::forward<Arguments>(arguments)...))
            .asFloat();
    }
    template <typename... Arguments>
    double callStaticDoubleMethod(JavaClassRef javaClass, JavaMethodID method, Arguments&&... arguments) {
        return call(javaClass, method, ReturnCategory::Double, pack(std::forward<Arguments>(arguments)...))
            .asDouble();
    }
    // A new local reference to the returned string or array (null for the Java null).
    template <typename... Arguments>
    JavaObjectRef callStaticObjectMethod(JavaClassRef javaClass, JavaMethodID method,
                                         Arguments&&... arguments) {
        return toLocal(
            call(javaClass, method, ReturnCategory::Object, pack(std::forward<Arguments>(arguments)...)));
    }

    JavaEnv(const JavaEnv&) = delete;
    JavaEnv& operator=(const JavaEnv&) = delete;

private:
    friend class JavaVirtualMachine;

    enum class ReturnCategory { Void, Boolean, Int, Long, Float, Double, Object };

    JavaEnv();
    ~JavaEnv();

    static bool fitsCategory(JavaKind kind, ReturnCategory category);

    template <typename... Arguments>
    static std::array<JavaArgument, sizeof...(Arguments)> pack(Arguments&&... arguments) {
        return {JavaArgument(std::forward<Arguments>(arguments))...};
    }

    JavaValue call(JavaClassRef javaClass, JavaMethodID method, ReturnCategory category,
                   std::span<const JavaArgument> arguments);
    // Refuses (with an assertion) a reference this thread may not use: one not made by this
    // environment, a deleted one, or a global one that was deleted.
    std::shared_ptr<JavaObject> resolve(JavaObjectRef reference, const char* use);
    JavaObjectRef toLocal(JavaValue value);
    JavaObjectRef addLocal(std::shared_ptr<JavaObject> object);
    bool checkThread(const char* use) const;
    bool checkRegion(std::size_t arrayLength, std::size_t start, std::size_t length);
    // The first element of a region of the array, or null with a pending error (no array, no buffer
    // for a non-empty region, a region outside the array).
    template <typename Element>
    Element* arrayRegion(JavaArrayRef array, std::size_t start, std::size_t length, bool hasBuffer,
                         const char* use);

    std::thread::id _owner;
    std::unordered_set<const JavaObjectHandle*> _locals;
    std::optional<std::string> _pendingError;
};

} // namespace engine
