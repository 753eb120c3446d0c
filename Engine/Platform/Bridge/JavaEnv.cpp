/*
 * Plays the part of a Java environment inside the process: classes and methods come from the
 * registry, and objects are shared JavaObjects reached through handles. A caller goes from
 * findClass() to getStaticMethodID() to call(). Local handles belong to _locals, global ones are
 * listed with the JavaVirtualMachine, and resolve() accepts a reference found in one of the two.
 * Failed lookups and array accesses leave a text in _pendingError, which blocks further lookups
 * and calls until it is cleared; call() itself leaves none and answers its failures with a
 * default.
 */
#include "Engine/Platform/Bridge/JavaEnv.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <type_traits>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"

namespace engine {

namespace {

// A handle of the type that matches what it refers to, so that typed references stay honest.
JavaObjectHandle* makeHandle(std::shared_ptr<JavaObject> object, JavaReferenceScope scope) {
    // Classes are told by javaClass, as findClass() leaves their value unset. The handle type must
    // match the content, because the methods that make references static_cast the result.
    if (object->javaClass) {
        return new JavaClassHandle(std::move(object), scope);
    }
    switch (object->value.getKind()) {
    case JavaKind::String:
        return new JavaStringHandle(std::move(object), scope);
    case JavaKind::ByteArray:
        return new JavaByteArrayHandle(std::move(object), scope);
    case JavaKind::IntArray:
        return new JavaIntArrayHandle(std::move(object), scope);
    default:
        return new JavaObjectHandle(std::move(object), scope);
    }
}

std::string describeMethod(const JavaStaticMethod& method) {
    return method.getOwner().getPath() + "." + method.getName() + method.getSignature().getText();
}

} // namespace

// Strings, byte arrays and int arrays share the Object category, so an object call takes a method
// returning one of them; primitives must match exactly, and Int is refused for Long.
bool JavaEnv::fitsCategory(JavaKind kind, ReturnCategory category) {
    switch (kind) {
    case JavaKind::Void:
        return category == ReturnCategory::Void;
    case JavaKind::Boolean:
        return category == ReturnCategory::Boolean;
    case JavaKind::Int:
        return category == ReturnCategory::Int;
    case JavaKind::Long:
        return category == ReturnCategory::Long;
    case JavaKind::Float:
        return category == ReturnCategory::Float;
    case JavaKind::Double:
        return category == ReturnCategory::Double;
    case JavaKind::String:
    case JavaKind::ByteArray:
    case JavaKind::IntArray:
        return category == ReturnCategory::Object;
    }
    return false;
}

JavaEnv::JavaEnv() : _owner(std::this_thread::get_id()) {}

// Deletes the local handles that were not released; an object also held by a global handle lives
// on, because handles share it.
JavaEnv::~JavaEnv() {
    for (const JavaObjectHandle* handle : _locals) {
        delete handle;
    }
}

int JavaEnv::getVersion() const {
    return JavaVirtualMachine::kVersion1_6;
}

// The owner is the thread that constructed the environment. Callers must test the result and leave
// early, since _locals and _pendingError are used without a lock.
bool JavaEnv::checkThread(const char* use) const {
    bool own = std::this_thread::get_id() == _owner;
    if (!own) {
        log("JavaEnv: %s from a thread that does not own this environment", use);
        ENGINE_ASSERT(false, "a Java environment is used only on its own thread");
    }
    return own;
}

JavaClassRef JavaEnv::findClass(const char* classPath) {
    if (!checkThread("findClass")) {
        return nullptr;
    }
    ENGINE_ASSERT(!_pendingError, "findClass was called while a Java error is pending");
    if (_pendingError) {
        return nullptr;
    }
    std::shared_ptr<const JavaClass> found =
        classPath ? JavaClassRegistry::getInstance().findClass(classPath) : nullptr;
    if (!found) {
        _pendingError = std::string("java.lang.NoClassDefFoundError: ") + (classPath ? classPath : "(null)");
        return nullptr;
    }
    auto object = std::make_shared<JavaObject>();
    // The reference holds the class itself, not its path, so it stays tied to this class even if
    // the path is registered anew.
    object->javaClass = std::move(found);
    return static_cast<JavaClassRef>(addLocal(std::move(object)));
}

JavaMethodID JavaEnv::getStaticMethodID(JavaClassRef javaClass, const char* name, const char* signature) {
    if (!checkThread("getStaticMethodID")) {
        return nullptr;
    }
    ENGINE_ASSERT(!_pendingError, "getStaticMethodID was called while a Java error is pending");
    if (_pendingError) {
        return nullptr;
    }
    std::shared_ptr<JavaObject> object = resolve(javaClass, "getStaticMethodID");
    ENGINE_ASSERT(!object || object->javaClass, "getStaticMethodID needs a class reference");
    if (!object || !object->javaClass || !name || !signature) {
        _pendingError = std::string("java.lang.NullPointerException: getStaticMethodID");
        return nullptr;
    }
    // The signature must match as text: asking for f(I)V when only f(J)V is registered gives
    // NoSuchMethodError. A removed class ends the same way.
    JavaMethodID method =
        JavaClassRegistry::getInstance().findStaticMethod(*object->javaClass, name, signature);
    if (!method) {
        _pendingError = "java.lang.NoSuchMethodError: no static method " + object->javaClass->getPath() +
                        "." + name + signature;
    }
    return method;
}

// Compares class objects, not paths: once a class was removed and registered again, methods of the
// old one do not fit a fresh reference. JavaCachedMethod relies on this, and a mismatch leaves no
// pending error.
bool JavaEnv::isMethodOfClass(JavaClassRef javaClass, JavaMethodID method) {
    if (!method || !checkThread("isMethodOfClass")) {
        return false;
    }
    std::shared_ptr<JavaObject> object = resolve(javaClass, "isMethodOfClass");
    return object && object->javaClass.get() == &method->getOwner();
}

void JavaEnv::exceptionDescribe() {
    if (_pendingError) {
        log("JavaEnv: pending %s", _pendingError->c_str());
        _pendingError.reset();
    }
}

// _locals owns the handle until deleteLocalRef() or the destructor deletes it, and being listed
// there is what makes resolve() accept it.
JavaObjectHandle* JavaEnv::addLocal(std::shared_ptr<JavaObject> object) {
    JavaObjectHandle* handle = makeHandle(std::move(object), JavaReferenceScope::Local);
    _locals.insert(handle);
    return handle;
}

// Null gives null quietly, while an unknown reference is logged and asserted. The returned shared
// pointer keeps the object alive even if the handle is deleted meanwhile.
std::shared_ptr<JavaObject> JavaEnv::resolve(JavaObjectRef reference, const char* use) {
    if (!reference) {
        return nullptr;
    }
    // Membership is checked before the handle is read, so a stale reference is never dereferenced.
    if (_locals.count(reference) > 0) {
        return reference->_object;
    }
    if (std::shared_ptr<JavaObject> object = JavaVirtualMachine::getInstance()->resolveGlobal(reference)) {
        return object;
    }
    log("JavaEnv: %s was given a reference that is not valid on this thread", use);
    ENGINE_ASSERT(false, "a Java reference is used only while it is valid");
    return nullptr;
}

JavaObjectRef JavaEnv::newGlobalRef(JavaObjectRef reference) {
    if (!checkThread("newGlobalRef") || !reference) {
        return nullptr;
    }
    std::shared_ptr<JavaObject> object = resolve(reference, "newGlobalRef");
    if (!object) {
        return nullptr;
    }
    // A second handle to the same object: the local one may be deleted first, and array writes
    // through one are seen through the other.
    JavaObjectHandle* global = makeHandle(std::move(object), JavaReferenceScope::Global);
    JavaVirtualMachine::getInstance()->addGlobal(global);
    return global;
}

void JavaEnv::deleteGlobalRef(JavaObjectRef reference) {
    if (!reference) {
        return;
    }
    // Only the VM's list is involved, not _locals, hence no thread check. The handle is deleted
    // only if the VM reports it removed, so a local one is not freed while _locals lists it.
    bool removed = JavaVirtualMachine::getInstance()->removeGlobal(reference);
    ENGINE_ASSERT(removed, "deleteGlobalRef needs a live global reference");
    if (removed) {
        delete reference;
    }
}

void JavaEnv::deleteLocalRef(JavaObjectRef reference) {
    if (!reference || !checkThread("deleteLocalRef")) {
        return;
    }
    bool removed = _locals.erase(reference) > 0;
    ENGINE_ASSERT(removed, "deleteLocalRef needs a live local reference of this thread");
    if (removed) {
        delete reference;
    }
}

JavaStringRef JavaEnv::newStringUTF(const char* text) {
    // A string_view must not be made from a null pointer, so null is answered with a null
    // reference and no pending error.
    if (!text) {
        return nullptr;
    }
    return newStringUTF(std::string_view(text));
}

JavaStringRef JavaEnv::newStringUTF(std::string_view text) {
    if (!checkThread("newStringUTF")) {
        return nullptr;
    }
    auto object = std::make_shared<JavaObject>();
    object->value = JavaValue::ofString(std::string(text));
    return static_cast<JavaStringRef>(addLocal(std::move(object)));
}

std::optional<std::string> JavaEnv::getStringUTF(JavaStringRef text) {
    if (!checkThread("getStringUTF")) {
        return std::nullopt;
    }
    std::shared_ptr<JavaObject> object = resolve(text, "getStringUTF");
    if (!object || !object->value.asString()) {
        return std::nullopt;
    }
    return *object->value.asString();
}

std::size_t JavaEnv::getArrayLength(JavaArrayRef array) {
    if (!checkThread("getArrayLength")) {
        return 0;
    }
    std::shared_ptr<JavaObject> object = resolve(array, "getArrayLength");
    ENGINE_ASSERT(array == nullptr || object, "getArrayLength needs a valid array");
    if (!object) {
        return 0;
    }
    if (const auto* bytes = object->value.asByteArray()) {
        return bytes->size();
    }
    if (const auto* ints = object->value.asIntArray()) {
        return ints->size();
    }
    return 0;
}

JavaByteArrayRef JavaEnv::newByteArray(const void* bytes, std::size_t length) {
    if (!checkThread("newByteArray")) {
        return nullptr;
    }
    // The vector starts zeroed, so a null source gives an array of zeros, as a new Java array
    // would be.
    JavaValue::Bytes data(length);
    if (bytes && length > 0) {
        std::memcpy(data.data(), bytes, length);
    }
    auto object = std::make_shared<JavaObject>();
    object->value = JavaValue::ofByteArray(std::move(data));
    return static_cast<JavaByteArrayRef>(addLocal(std::move(object)));
}

JavaIntArrayRef JavaEnv::newIntArray(const std::int32_t* values, std::size_t length) {
    if (!checkThread("newIntArray")) {
        return nullptr;
    }
    JavaValue::Ints data(length);
    if (values && length > 0) {
        std::memcpy(data.data(), values, length * sizeof(std::int32_t));
    }
    auto object = std::make_shared<JavaObject>();
    object->value = JavaValue::ofIntArray(std::move(data));
    return static_cast<JavaIntArrayRef>(addLocal(std::move(object)));
}

// Compares length with the room after start, because start + length could wrap around and look
// small. With 10 elements, start 8 and length 3 exceed the 2 left and are refused; start 10 with
// length 0 passes. The first test keeps the subtraction from wrapping too.
bool JavaEnv::checkRegion(std::size_t arrayLength, std::size_t start, std::size_t length) {
    if (start > arrayLength || length > arrayLength - start) {
        _pendingError = "java.lang.ArrayIndexOutOfBoundsException: region " + std::to_string(start) + "+" +
                        std::to_string(length) + " of " + std::to_string(arrayLength);
        return false;
    }
    return true;
}

// The common front of the four region methods: it checks thread, reference, element kind, buffer
// and bounds, then answers where copying starts. A failure after the thread check leaves a pending
// error, so the callers only copy and report.
template <typename Element>
Element* JavaEnv::arrayRegion(JavaArrayRef array, std::size_t start, std::size_t length, bool hasBuffer,
                              const char* use) {
    if (!checkThread(use)) {
        return nullptr;
    }
    std::shared_ptr<JavaObject> object = resolve(array, use);
    std::vector<Element>* data = nullptr;
    if (object) {
        if constexpr (std::is_same_v<Element, std::int32_t>) {
            data = object->value.mutableIntArray();
        } else {
            data = object->value.mutableByteArray();
        }
    }
    // data is null for a null or stale reference and for the wrong element type. A missing buffer
    // matters only when there is something to copy.
    if (!data || (length > 0 && !hasBuffer)) {
        _pendingError = std::string("java.lang.NullPointerException: ") + use;
        return nullptr;
    }
    if (!checkRegion(data->size(), start, length)) {
        return nullptr;
    }
    // The array's elements live in the object, which the array reference keeps alive.
    return data->data() + start;
}

bool JavaEnv::getByteArrayRegion(JavaByteArrayRef array, std::size_t start, std::size_t length, void* bytes) {
    std::uint8_t* region =
        arrayRegion<std::uint8_t>(array, start, length, bytes != nullptr, "getByteArrayRegion");
    if (region && length > 0) {
        std::memcpy(bytes, region, length);
    }
    return region != nullptr;
}

bool JavaEnv::setByteArrayRegion(JavaByteArrayRef array, std::size_t start, std::size_t length,
                                 const void* bytes) {
    std::uint8_t* region =
        arrayRegion<std::uint8_t>(array, start, length, bytes != nullptr, "setByteArrayRegion");
    // The whole region was checked before the first write, so setting 3 values at 8 of 10 is
    // refused and changes no element.
    if (region && length > 0) {
        std::memcpy(region, bytes, length);
    }
    return region != nullptr;
}

bool JavaEnv::getIntArrayRegion(JavaIntArrayRef array, std::size_t start, std::size_t length,
                                std::int32_t* values) {
    std::int32_t* region =
        arrayRegion<std::int32_t>(array, start, length, values != nullptr, "getIntArrayRegion");
    if (region && length > 0) {
        std::memcpy(values, region, length * sizeof(std::int32_t));
    }
    return region != nullptr;
}

bool JavaEnv::setIntArrayRegion(JavaIntArrayRef array, std::size_t start, std::size_t length,
                                const std::int32_t* values) {
    std::int32_t* region =
        arrayRegion<std::int32_t>(array, start, length, values != nullptr, "setIntArrayRegion");
    if (region && length > 0) {
        std::memcpy(region, values, length * sizeof(std::int32_t));
    }
    return region != nullptr;
}

JavaObjectRef JavaEnv::toLocal(JavaValue value) {
    if (!isJavaObjectKind(value.getKind()) || value.isNull()) {
        return nullptr;
    }
    auto object = std::make_shared<JavaObject>();
    object->value = std::move(value);
    return addLocal(std::move(object));
}

// Works in stages: check the call, turn the arguments into JavaValues, invoke the function, copy
// array contents back, check the returned kind. The result alone does not tell a failed call from
// a genuine 0, false or null.
JavaValue JavaEnv::call(JavaClassRef javaClass, JavaMethodID method, ReturnCategory category,
                        std::span<const JavaArgument> arguments) {
    // Used until the method's return kind is known to fit, so the default follows what the caller
    // asked for: a long call on a method returning int gets a Long 0. An object call gets a void
    // value.
    auto fallback = [category]() {
        switch (category) {
        case ReturnCategory::Boolean:
            return JavaValue::ofBoolean(false);
        case ReturnCategory::Int:
            return JavaValue::ofInt(0);
        case ReturnCategory::Long:
            return JavaValue::ofLong(0);
        case ReturnCategory::Float:
            return JavaValue::ofFloat(0.0f);
        case ReturnCategory::Double:
            return JavaValue::ofDouble(0.0);
        default:
            return JavaValue();
        }
    };
    if (!checkThread("a static call")) {
        return fallback();
    }
    ENGINE_ASSERT(!_pendingError, "a Java static method was called while a Java error is pending");
    ENGINE_ASSERT(method != nullptr, "a Java static call needs a method identifier");
    if (_pendingError || !method) {
        return fallback();
    }
    const std::string name = describeMethod(*method);
    std::shared_ptr<JavaObject> classObject = resolve(javaClass, "a static call");
    if (!classObject || classObject->javaClass.get() != &method->getOwner()) {
        log("JavaEnv: %s was called without its own class", name.c_str());
        ENGINE_ASSERT(false, "a Java static method is called on the class it was found in");
        return fallback();
    }
    const JavaSignature& signature = method->getSignature();
    if (!fitsCategory(signature.getReturnKind(), category)) {
        log("JavaEnv: %s returns %s, which this call does not take", name.c_str(),
            javaKindName(signature.getReturnKind()));
        ENGINE_ASSERT(false, "a Java static call matches the method's return kind");
        return fallback();
    }
    // An identifier can go stale after its lookup, so this is logged without an assertion. The
    // method can still be read because the registry keeps retired ones.
    if (method->isRemoved()) {
        log("JavaEnv: %s is no longer available", name.c_str());
        return JavaValue::defaultOf(signature.getReturnKind());
    }

    const std::vector<JavaKind>& kinds = signature.getParameterKinds();
    if (arguments.size() != kinds.size()) {
        log("JavaEnv: %s takes %zu arguments, %zu were given", name.c_str(), kinds.size(), arguments.size());
        ENGINE_ASSERT(false, "a Java static call passes the arguments of the signature");
        return JavaValue::defaultOf(signature.getReturnKind());
    }
    JavaValues values;
    values.reserve(kinds.size());
    // One slot per parameter, filled for arrays only, so that after the call an index pairs the
    // caller's object with its entry in values.
    std::vector<std::shared_ptr<JavaObject>> arrays(kinds.size());
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const JavaArgument& argument = arguments[index];
        JavaKind expected = kinds[index];
        bool fits = false;
        if (!isJavaObjectKind(expected)) {
            // Kinds must be equal, with no widening as in Java source: for (J)V the argument 5 is
            // an Int and is refused, while 5LL is a Long and fits.
            fits = !argument.isObject() && argument.getPrimitiveKind() == expected;
            if (fits) {
                values.push_back(argument.toPrimitiveValue());
            }
        } else if (argument.isObject()) {
            if (!argument.getObject()) {
                fits = true;
                values.push_back(JavaValue::nullOf(expected));
            } else if (std::shared_ptr<JavaObject> object = resolve(argument.getObject(), "a static call")) {
                fits = !object->javaClass && object->value.getKind() == expected;
                if (fits) {
                    values.push_back(object->value);
                    if (expected != JavaKind::String) {
                        arrays[index] = object;
                    }
                }
            }
        }
        if (!fits) {
            log("JavaEnv: argument %zu of %s is not a %s", index + 1, name.c_str(), javaKindName(expected));
            ENGINE_ASSERT(false, "a Java static call passes the arguments of the signature");
            return JavaValue::defaultOf(signature.getReturnKind());
        }
    }

    JavaValue result;
    try {
        // An exception leaves through the handlers below and skips the copying, so what the
        // function had written by then is not copied back to the caller's arrays.
        result = method->invoke(values);
    } catch (const std::exception& error) {
        log("JavaEnv: %s failed on the Java side: %s", name.c_str(), error.what());
        return JavaValue::defaultOf(signature.getReturnKind());
    } catch (...) {
        log("JavaEnv: %s failed on the Java side", name.c_str());
        return JavaValue::defaultOf(signature.getReturnKind());
    }

    // Arrays are shared with the Java side: what it wrote into them is seen by the caller. Their
    // length is fixed, so a resized array gives back only the elements that fit.
    for (std::size_t index = 0; index < arrays.size() && index < values.size(); ++index) {
        // The function got the vector itself and may have shortened it, hence the second bound on
        // index. Slots of primitives, strings and nulls are empty.
        JavaObject* object = arrays[index].get();
        if (!object) {
            continue;
        }
        if (auto* target = object->value.mutableByteArray(); target && values[index].asByteArray()) {
            const auto& source = *values[index].asByteArray();
            // With 4 elements here, a source grown to 6 gives its first 4, and one cut to 2
            // changes the first 2 and leaves the rest.
            std::copy_n(source.begin(), std::min(target->size(), source.size()), target->begin());
        } else if (auto* targetInts = object->value.mutableIntArray();
                   targetInts && values[index].asIntArray()) {
            const auto& source = *values[index].asIntArray();
            std::copy_n(source.begin(), std::min(targetInts->size(), source.size()), targetInts->begin());
        }
    }

    // The function's type does not tie its result to the signature, so the kind is compared here.
    // Array contents have been copied back by now and stay.
    if (result.getKind() != signature.getReturnKind()) {
        log("JavaEnv: %s returned %s instead of %s", name.c_str(), javaKindName(result.getKind()),
            javaKindName(signature.getReturnKind()));
        return JavaValue::defaultOf(signature.getReturnKind());
    }
    return result;
}

} // namespace engine
