#include "Quillkit/App/TGameKit.h"

#include "Engine/Platform/JavaCachedMethod.h"
#include "Engine/Platform/JavaLocalRef.h"
#include "Quillkit/App/TNativeService.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Base/TString.h"

namespace vexlo {

namespace {

using engine::JavaCachedMethod;
using engine::JavaEnv;

JavaCachedMethod s_initGameClient("initGameClient", "(Z)V");
JavaCachedMethod s_isGameClientSignedIn("isGameClientSignedIn", "()Z");
JavaCachedMethod s_gameClientSignIn("gameClientSignIn", "()V");
JavaCachedMethod s_gameClientSignOut("gameClientSignOut", "()V");
JavaCachedMethod s_showLeaderboardUI("showLeaderboardUI", "()V");
JavaCachedMethod s_showAchievementsUI("showAchievementsUI", "()V");
JavaCachedMethod s_showGameServiceUI("showGameServiceUI", "()V");
JavaCachedMethod s_submitScore("submitScore", "(ILjava/lang/String;)V");
JavaCachedMethod s_reportAchievement("reportAchievement", "(Ljava/lang/String;F)V");

// The environment, class and method of one NativeService call, or nothing when any is missing.
struct Call {
    JavaEnv* env = nullptr;
    engine::JavaClassRef javaClass = nullptr;
    engine::JavaMethodID method = nullptr;
    explicit operator bool() const { return method != nullptr; }
};

Call prepare(JavaCachedMethod& method) {
    TNativeService* service = TNativeService::getInstance();
    engine::JavaClassRef javaClass = service->getJclassNativeService();
    if (!javaClass) {
        return {};
    }
    JavaEnv* env = service->getJNIEnv();
    if (!env) {
        return {};
    }
    return Call{env, javaClass, method.get(env, javaClass)};
}

template <typename... Arguments>
void callVoid(JavaCachedMethod& method, Arguments... arguments) {
    if (Call call = prepare(method)) {
        call.env->callStaticVoidMethod(call.javaClass, call.method, arguments...);
    }
}

// A Java string of the text, deleted when the call has returned; the null string for a null text.
engine::JavaLocalRef<engine::JavaStringHandle> javaString(JavaEnv* env, TString* text) {
    return {env, env->newStringUTF(text ? text->getCString() : nullptr)};
}

// Opens the platform's own game-services screen; kept beside the client for the platforms that have one.
[[maybe_unused]] void showGameServiceUI() {
    callVoid(s_showGameServiceUI);
}

} // namespace

TGameKit* TGameKit::s_instance = nullptr;
TObjectAutoRelease TGameKit::s_instanceGuard;

TGameKit::TGameKit() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TGameKit");
}

TGameKit::~TGameKit() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

void TGameKit::initSharedInstance() {
    (new TGameKit())->init();
}

TGameKit* TGameKit::getInstance() {
    if (!s_instance) {
        initSharedInstance();
    }
    return s_instance;
}

void TGameKit::initGameClient(bool flag) {
    callVoid(s_initGameClient, flag);
}

bool TGameKit::isSignedIn() {
    Call call = prepare(s_isGameClientSignedIn);
    return call && call.env->callStaticBooleanMethod(call.javaClass, call.method);
}

void TGameKit::signIn() {
    callVoid(s_gameClientSignIn);
}

void TGameKit::signOut() {
    callVoid(s_gameClientSignOut);
}

void TGameKit::showLeaderboardView() {
    callVoid(s_showLeaderboardUI);
}

void TGameKit::showAchievementsView() {
    callVoid(s_showAchievementsUI);
}

void TGameKit::submitScore(int score, TString* leaderboardId) {
    if (Call call = prepare(s_submitScore)) {
        auto id = javaString(call.env, leaderboardId);
        call.env->callStaticVoidMethod(call.javaClass, call.method, score, id.get());
    }
}

void TGameKit::reportAchievement(TString* achievementId, float percent) {
    if (Call call = prepare(s_reportAchievement)) {
        auto id = javaString(call.env, achievementId);
        call.env->callStaticVoidMethod(call.javaClass, call.method, id.get(), percent);
    }
}

} // namespace vexlo
