#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Platform/Bridge/JavaEnv.h"
#include "Engine/Platform/Bridge/JavaReference.h"

namespace vexlo {

class TBuffer;
class TString;

// The bridge to the framework's Java classes. It keeps a global reference to each class, finds each
// method once per process (engine::JavaCachedMethod) and wraps the device, locale, screen, network
// and crypto calls; other framework classes call further NativeService methods through the class
// references kept here. Any thread may call it: a thread that is not attached is attached and stays
// so, except TThread threads, which the hooks installed by init() attach and detach.
//
// A missing class or method gives each operation's default (null, zero, false) and calls nothing.
class TNativeService : public engine::Ref {
public:
    static TNativeService* getInstance();
    // Constructs the singleton and calls init(); a second construction throws
    // "TNativeService instance already exists".
    static TNativeService* initSharedInstance();

    TNativeService();
    ~TNativeService() override;

    virtual engine::JavaClassRef getJclassNativeService();
    virtual engine::JavaClassRef getJclassSystemUtil();
    virtual engine::JavaClassRef getJclassNetworkUtil();
    virtual engine::JavaClassRef getJclassImageUtil();
    virtual engine::JavaClassRef getJclassCryptoUtil();
    // Resolves the five classes again (the references held before are let go); true also without an
    // environment, when every reference stays null.
    virtual bool init();
    virtual engine::JavaEnv* getJNIEnv();
    // The calling thread's environment, attaching the thread when needed.
    virtual bool getEnv(engine::JavaEnv** env);
    // A local reference to the class, or null (no error left pending).
    virtual engine::JavaClassRef getClassID(const char* path, engine::JavaEnv* env);
    virtual void detachCurrentThread();

    virtual TString* getSystemVersion();
    virtual TString* getDeviceName();
    virtual TString* getDeviceModel();
    // 2 on this platform.
    virtual int getDeviceType();
    virtual TString* getDeviceID();
    virtual engine::Size getScreenSize();
    // -1 when unknown.
    virtual float getScreenSizeInInches();
    virtual TString* getLocaleLanguage();
    virtual TString* getLocaleCountry();
    virtual bool checkNetworkConnectivity();
    // Raw downloads do not exist on this platform: always null.
    virtual TString* getDataFromURL(TString* url, int connectTimeoutMs, int readTimeoutMs);
    // Blocks until the download ends.
    virtual TString* getStringFromURL(TString* url, int connectTimeoutMs, int readTimeoutMs);
    // True only when the Java side supplied all length bytes.
    virtual bool generateRandomIV(char* iv, unsigned length);
    // The vector is always 16 bytes.
    virtual TBuffer* aesEncrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                                const char* iv);
    virtual TBuffer* aesDecrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                                const char* iv);

    // A new autoreleased TString with the string's UTF-8 text; null when either argument is null.
    static TString* jstringToCString(engine::JavaEnv* env, engine::JavaStringRef text);

    // The TThread hooks: attach the calling thread (no name, no group) and detach it.
    static void attachThreadToJava();
    static void detachThreadFromJava();

private:
    void deleteClassReferences(engine::JavaEnv* env);

    engine::JavaClassRef _jclassNativeService = nullptr; // global reference
    engine::JavaClassRef _jclassSystemUtil = nullptr;    // global reference
    engine::JavaClassRef _jclassNetworkUtil = nullptr;   // global reference
    engine::JavaClassRef _jclassImageUtil = nullptr;     // global reference
    engine::JavaClassRef _jclassCryptoUtil = nullptr;    // global reference
};

} // namespace vexlo
