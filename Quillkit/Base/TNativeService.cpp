#include "Quillkit/Base/TNativeService.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaCachedMethod.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TThread.h"

namespace vexlo {

namespace {

using engine::JavaCachedMethod;
using engine::JavaEnv;
using engine::JavaLocalRef;

TNativeService* s_instance = nullptr;
TObjectAutoRelease s_instanceGuard;

constexpr int kJavaVersion = engine::JavaVirtualMachine::kVersion1_4;

JavaCachedMethod s_getSystemVersion("getSystemVersion", "()Ljava/lang/String;");
JavaCachedMethod s_getDeviceName("getDeviceName", "()Ljava/lang/String;");
JavaCachedMethod s_getDeviceModel("getDeviceModel", "()Ljava/lang/String;");
JavaCachedMethod s_getAndroidID("getAndroidID", "()Ljava/lang/String;");
JavaCachedMethod s_getScreenSize("getScreenSize", "()[I");
JavaCachedMethod s_getScreenSizeInInches("getScreenSizeInInches", "()D");
JavaCachedMethod s_getLocaleLanguage("getLocaleLanguage", "()Ljava/lang/String;");
JavaCachedMethod s_getLocaleCountry("getLocaleCountry", "()Ljava/lang/String;");
JavaCachedMethod s_isNetworkConnectionAvailable("isNetworkConnectionAvailable", "()Z");
JavaCachedMethod s_getDataFromURL("getDataFromURL", "(Ljava/lang/String;II)Ljava/lang/String;");
JavaCachedMethod s_generateRandomIV("generateRandomIV", "(I)[B");
JavaCachedMethod s_aesEncrypt("aesEncrypt", "([B[B[B)[B");
JavaCachedMethod s_aesDecrypt("aesDecrypt", "([B[B[B)[B");

constexpr unsigned kVectorLength = 16;

// The environment and method of one call, or nothing when the class or method is missing.
struct Call {
    JavaEnv* env = nullptr;
    engine::JavaMethodID method = nullptr;
    explicit operator bool() const { return env && method; }
};

Call prepare(TNativeService* service, engine::JavaClassRef javaClass, JavaCachedMethod& method) {
    if (!javaClass) {
        return {};
    }
    JavaEnv* env = service->getJNIEnv();
    if (!env) {
        return {};
    }
    return Call{env, method.get(env, javaClass)};
}

TString* callStringMethod(TNativeService* service, engine::JavaClassRef javaClass, JavaCachedMethod& method) {
    Call call = prepare(service, javaClass, method);
    if (!call) {
        return nullptr;
    }
    JavaLocalRef<engine::JavaStringHandle> text(
        call.env,
        static_cast<engine::JavaStringRef>(call.env->callStaticObjectMethod(javaClass, call.method)));
    return TNativeService::jstringToCString(call.env, text.get());
}

std::vector<char> bytesOf(JavaEnv* env, engine::JavaByteArrayRef array) {
    std::vector<char> bytes(env->getArrayLength(array));
    if (!bytes.empty() && !env->getByteArrayRegion(array, 0, bytes.size(), bytes.data())) {
        env->exceptionClear();
        return {};
    }
    return bytes;
}

TBuffer* callCipher(TNativeService* service, engine::JavaClassRef javaClass, JavaCachedMethod& method,
                    const char* data, unsigned length, const char* key, unsigned keyLength, const char* iv) {
    ENGINE_ASSERT(data || length == 0, "the cipher needs its data");
    ENGINE_ASSERT(key || keyLength == 0, "the cipher needs its key");
    ENGINE_ASSERT(iv != nullptr, "the cipher needs its 16-byte vector");
    if ((!data && length > 0) || (!key && keyLength > 0) || !iv) {
        return nullptr;
    }
    Call call = prepare(service, javaClass, method);
    if (!call) {
        return nullptr;
    }
    JavaEnv* env = call.env;
    JavaLocalRef<engine::JavaByteArrayHandle> dataArray(env, env->newByteArray(data, length));
    JavaLocalRef<engine::JavaByteArrayHandle> keyArray(env, env->newByteArray(key, keyLength));
    JavaLocalRef<engine::JavaByteArrayHandle> vectorArray(env, env->newByteArray(iv, kVectorLength));
    JavaLocalRef<engine::JavaByteArrayHandle> result(
        env, static_cast<engine::JavaByteArrayRef>(env->callStaticObjectMethod(
                 javaClass, call.method, dataArray.get(), keyArray.get(), vectorArray.get())));
    if (!result) {
        return nullptr;
    }
    std::vector<char> bytes = bytesOf(env, result.get());
    return TBuffer::create(bytes.data(), static_cast<unsigned>(bytes.size()));
}

} // namespace

TNativeService* TNativeService::getInstance() {
    if (!s_instance) {
        initSharedInstance();
    }
    return s_instance;
}

TNativeService* TNativeService::initSharedInstance() {
    auto* service = new TNativeService();
    service->init();
    return service;
}

TNativeService::TNativeService() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TNativeService");
}

TNativeService::~TNativeService() {
    JavaEnv* env = nullptr;
    if (getEnv(&env)) {
        deleteClassReferences(env);
    }
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

engine::JavaClassRef TNativeService::getJclassNativeService() {
    return _jclassNativeService;
}

engine::JavaClassRef TNativeService::getJclassSystemUtil() {
    return _jclassSystemUtil;
}

engine::JavaClassRef TNativeService::getJclassNetworkUtil() {
    return _jclassNetworkUtil;
}

engine::JavaClassRef TNativeService::getJclassImageUtil() {
    return _jclassImageUtil;
}

engine::JavaClassRef TNativeService::getJclassCryptoUtil() {
    return _jclassCryptoUtil;
}

void TNativeService::deleteClassReferences(JavaEnv* env) {
    for (engine::JavaClassRef* reference : {&_jclassNativeService, &_jclassSystemUtil, &_jclassNetworkUtil,
                                            &_jclassImageUtil, &_jclassCryptoUtil}) {
        if (*reference) {
            env->deleteGlobalRef(*reference);
            *reference = nullptr;
        }
    }
}

bool TNativeService::init() {
    TThread::setThreadHooks(&TNativeService::attachThreadToJava, &TNativeService::detachThreadFromJava);
    JavaEnv* env = getJNIEnv();
    if (!env) {
        return true;
    }
    deleteClassReferences(env);
    struct Entry {
        const char* path;
        engine::JavaClassRef* reference;
    };
    const Entry entries[] = {
        {"com/quillkit/util/NativeService", &_jclassNativeService},
        {"com/quillkit/util/SystemUtil", &_jclassSystemUtil},
        {"com/quillkit/util/NetworkUtil", &_jclassNetworkUtil},
        {"com/quillkit/util/ImageUtil", &_jclassImageUtil},
        {"com/quillkit/util/CryptoUtil", &_jclassCryptoUtil},
    };
    for (const Entry& entry : entries) {
        JavaLocalRef<engine::JavaClassHandle> local(env, getClassID(entry.path, env));
        if (!local) {
            engine::log("TNativeService: Java class %s is missing", entry.path);
            continue;
        }
        *entry.reference = env->newGlobalRef(local.get());
    }
    return true;
}

engine::JavaEnv* TNativeService::getJNIEnv() {
    JavaEnv* env = nullptr;
    return getEnv(&env) ? env : nullptr;
}

bool TNativeService::getEnv(JavaEnv** env) {
    engine::JavaVirtualMachine* machine = engine::JavaVirtualMachine::getInstance();
    switch (machine->getEnv(env, kJavaVersion)) {
    case engine::JavaVirtualMachine::Ok:
        return true;
    case engine::JavaVirtualMachine::Detached:
        if (machine->attachCurrentThread(env) != engine::JavaVirtualMachine::Ok) {
            engine::log("XXXX: Failed to get the environment using AttachCurrentThread()");
            return false;
        }
        return true;
    default:
        engine::log("XXXX: Failed to get the environment using GetEnv()");
        return false;
    }
}

engine::JavaClassRef TNativeService::getClassID(const char* path, JavaEnv* env) {
    if (!env && !getEnv(&env)) {
        return nullptr;
    }
    engine::JavaClassRef javaClass = env->findClass(path);
    if (!javaClass) {
        env->exceptionClear();
    }
    return javaClass;
}

void TNativeService::detachCurrentThread() {
    engine::JavaVirtualMachine::getInstance()->detachCurrentThread();
}

void TNativeService::attachThreadToJava() {
    engine::JavaEnv* env = nullptr;
    if (engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env) !=
        engine::JavaVirtualMachine::Ok) {
        engine::log("TNativeService: a thread could not be attached to the Java side");
    }
}

void TNativeService::detachThreadFromJava() {
    engine::JavaVirtualMachine::getInstance()->detachCurrentThread();
}

TString* TNativeService::jstringToCString(JavaEnv* env, engine::JavaStringRef text) {
    if (!env || !text) {
        return nullptr;
    }
    std::optional<std::string> utf8 = env->getStringUTF(text);
    return utf8 ? TString::create(*utf8) : nullptr;
}

TString* TNativeService::getSystemVersion() {
    return callStringMethod(this, _jclassSystemUtil, s_getSystemVersion);
}

TString* TNativeService::getDeviceName() {
    return callStringMethod(this, _jclassSystemUtil, s_getDeviceName);
}

TString* TNativeService::getDeviceModel() {
    return callStringMethod(this, _jclassSystemUtil, s_getDeviceModel);
}

int TNativeService::getDeviceType() {
    return 2;
}

TString* TNativeService::getDeviceID() {
    return callStringMethod(this, _jclassSystemUtil, s_getAndroidID);
}

engine::Size TNativeService::getScreenSize() {
    Call call = prepare(this, _jclassSystemUtil, s_getScreenSize);
    if (!call) {
        return engine::Size::ZERO;
    }
    JavaLocalRef<engine::JavaIntArrayHandle> sides(
        call.env, static_cast<engine::JavaIntArrayRef>(
                      call.env->callStaticObjectMethod(_jclassSystemUtil, call.method)));
    if (!sides || call.env->getArrayLength(sides.get()) < 2) {
        return engine::Size::ZERO;
    }
    std::int32_t values[2] = {};
    if (!call.env->getIntArrayRegion(sides.get(), 0, 2, values)) {
        call.env->exceptionClear();
        return engine::Size::ZERO;
    }
    return engine::Size(static_cast<float>(values[0]), static_cast<float>(values[1]));
}

float TNativeService::getScreenSizeInInches() {
    Call call = prepare(this, _jclassSystemUtil, s_getScreenSizeInInches);
    if (!call) {
        return -1.0f;
    }
    return static_cast<float>(call.env->callStaticDoubleMethod(_jclassSystemUtil, call.method));
}

TString* TNativeService::getLocaleLanguage() {
    return callStringMethod(this, _jclassSystemUtil, s_getLocaleLanguage);
}

TString* TNativeService::getLocaleCountry() {
    return callStringMethod(this, _jclassSystemUtil, s_getLocaleCountry);
}

bool TNativeService::checkNetworkConnectivity() {
    Call call = prepare(this, _jclassSystemUtil, s_isNetworkConnectionAvailable);
    return call && call.env->callStaticBooleanMethod(_jclassSystemUtil, call.method);
}

TString* TNativeService::getDataFromURL(TString* url, int connectTimeoutMs, int readTimeoutMs) {
    (void)url;
    (void)connectTimeoutMs;
    (void)readTimeoutMs;
    return nullptr;
}

TString* TNativeService::getStringFromURL(TString* url, int connectTimeoutMs, int readTimeoutMs) {
    Call call = prepare(this, _jclassNetworkUtil, s_getDataFromURL);
    if (!call) {
        return nullptr;
    }
    JavaLocalRef<engine::JavaStringHandle> address(call.env,
                                                   url ? call.env->newStringUTF(url->getCString()) : nullptr);
    JavaLocalRef<engine::JavaStringHandle> text(
        call.env, static_cast<engine::JavaStringRef>(call.env->callStaticObjectMethod(
                      _jclassNetworkUtil, call.method, address.get(), connectTimeoutMs, readTimeoutMs)));
    return jstringToCString(call.env, text.get());
}

bool TNativeService::generateRandomIV(char* iv, unsigned length) {
    ENGINE_ASSERT(iv || length == 0, "generateRandomIV needs a block to fill");
    if (!iv && length > 0) {
        return false;
    }
    Call call = prepare(this, _jclassCryptoUtil, s_generateRandomIV);
    if (!call) {
        return false;
    }
    const int wanted = static_cast<int>(std::min<unsigned>(length, INT32_MAX));
    JavaLocalRef<engine::JavaByteArrayHandle> bytes(
        call.env, static_cast<engine::JavaByteArrayRef>(
                      call.env->callStaticObjectMethod(_jclassCryptoUtil, call.method, wanted)));
    if (!bytes) {
        return false;
    }
    const std::size_t supplied = call.env->getArrayLength(bytes.get());
    if (supplied < length) {
        // A short vector would leave bytes of the caller's block unset and weaken what is built on it.
        engine::log("TNativeService: generateRandomIV supplied %zu of %u bytes", supplied, length);
        return false;
    }
    if (length > 0 && !call.env->getByteArrayRegion(bytes.get(), 0, length, iv)) {
        call.env->exceptionClear();
        return false;
    }
    return true;
}

TBuffer* TNativeService::aesEncrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                                    const char* iv) {
    return callCipher(this, _jclassCryptoUtil, s_aesEncrypt, data, length, key, keyLength, iv);
}

TBuffer* TNativeService::aesDecrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                                    const char* iv) {
    return callCipher(this, _jclassCryptoUtil, s_aesDecrypt, data, length, key, keyLength, iv);
}

} // namespace vexlo
