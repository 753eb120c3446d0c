/*
 * Forwards each game-services request to a static Java method through NativeServiceCall, with one
 * cached method record per operation. Requests with no argument or just a flag go through
 * callVoid; those that pass a string or need an answer prepare the call themselves and then use
 * its environment, class and method. The constructor and destructor hand the static pointer and
 * its guard to TSingletonGuard, and getInstance relies on that pointer.
 */
#include "Quillkit/App/TGameKit.h"

#include "Engine/Platform/Bridge/JavaCachedMethod.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Quillkit/Base/NativeServiceCall.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Base/TString.h"

namespace vexlo {

namespace {

using engine::JavaCachedMethod;
using Call = NativeServiceCall;

// The second text is the JNI signature and has to match the Java declaration exactly:
// "(ILjava/lang/String;)V" takes an int and a String and returns nothing.
JavaCachedMethod s_initGameClient("initGameClient", "(Z)V");
JavaCachedMethod s_isGameClientSignedIn("isGameClientSignedIn", "()Z");
JavaCachedMethod s_gameClientSignIn("gameClientSignIn", "()V");
JavaCachedMethod s_gameClientSignOut("gameClientSignOut", "()V");
JavaCachedMethod s_showLeaderboardUI("showLeaderboardUI", "()V");
JavaCachedMethod s_showAchievementsUI("showAchievementsUI", "()V");
JavaCachedMethod s_showGameServiceUI("showGameServiceUI", "()V");
JavaCachedMethod s_submitScore("submitScore", "(ILjava/lang/String;)V");
JavaCachedMethod s_reportAchievement("reportAchievement", "(Ljava/lang/String;F)V");

// Opens the platform's own game-services screen; kept beside the client for the platforms that have one.
[[maybe_unused]] void showGameServiceUI() {
    Call::callVoid(s_showGameServiceUI);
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
    Call::callVoid(s_initGameClient, flag);
}

bool TGameKit::isSignedIn() {
    // A call that could not be prepared tests as false, so the && skips the Java call and the
    // answer is false.
    Call call = Call::prepare(s_isGameClientSignedIn);
    return call && call.env->callStaticBooleanMethod(call.javaClass, call.method);
}

void TGameKit::signIn() {
    Call::callVoid(s_gameClientSignIn);
}

void TGameKit::signOut() {
    Call::callVoid(s_gameClientSignOut);
}

void TGameKit::showLeaderboardView() {
    Call::callVoid(s_showLeaderboardUI);
}

void TGameKit::showAchievementsView() {
    Call::callVoid(s_showAchievementsUI);
}

void TGameKit::submitScore(int score, TString* leaderboardId) {
    if (Call call = Call::prepare(s_submitScore)) {
        // The holder has to live until the call returns, because get() passes on just the
        // reference it holds.
        auto id = Call::javaString(call.env, leaderboardId);
        call.env->callStaticVoidMethod(call.javaClass, call.method, score, id.get());
    }
}

void TGameKit::reportAchievement(TString* achievementId, float percent) {
    if (Call call = Call::prepare(s_reportAchievement)) {
        // The string comes before the number here, the reverse of submitScore, because the
        // arguments follow the order in the signature.
        auto id = Call::javaString(call.env, achievementId);
        call.env->callStaticVoidMethod(call.javaClass, call.method, id.get(), percent);
    }
}

} // namespace vexlo
