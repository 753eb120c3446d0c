/*
 * Forwards analytics calls to static methods of the Java helper class through JavaHelper. Each
 * method sends its arguments at once and stores nothing, so the calls share no state here. The
 * method name and the signature text must match the Java method exactly, and the C++ arguments
 * must follow the signature's order and types.
 */
#include "Quillkit/App/GoogleAnalyticsHelper.h"

#include "Engine/Platform/Bridge/JavaHelper.h"

#include <cstdint>

namespace vexlo {

namespace {

// The product's analytics property. Only the helper class's own copy of it is used.
constexpr const char* kTrackingId = "UA-00000000-1";

} // namespace

GoogleAnalyticsHelper* GoogleAnalyticsHelper::getInstance() {
    // Initialised once, thread-safely, and destroyed at program exit, so the pointer must not be
    // used by code that runs after that.
    static GoogleAnalyticsHelper instance;
    return &instance;
}

GoogleAnalyticsHelper::GoogleAnalyticsHelper()
    : _appName("My App"), _appVersion("1.0"), _trackingId(kTrackingId) {}

void GoogleAnalyticsHelper::sendScreenView(const std::string& screen) {
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sSendScreenView", "(Ljava/lang/String;)V",
                                             screen);
}

void GoogleAnalyticsHelper::sendEvent(const std::string& category, const std::string& action,
                                      const std::string& label, long long value) {
    // The three String entries take category, action and label; J is Java's 64-bit long and takes
    // the value.
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sSendEvent",
                                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                                             category, action, label, value);
}

void GoogleAnalyticsHelper::startSession(const std::string& text) {
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sStartSession", "(Ljava/lang/String;)V", text);
}

void GoogleAnalyticsHelper::sendUserTimings(long first, const std::string& second, long third,
                                            const std::string& fourth, const std::string& fifth) {
    // J needs 64 bits, while long has only 32 on some platforms, so both numbers are widened to
    // long long before they are passed on.
    engine::JavaHelper::callStaticVoidMethod(
        kJavaClassPath, "sSendUserTimings", "(JLjava/lang/String;JLjava/lang/String;Ljava/lang/String;)V",
        static_cast<long long>(first), second, static_cast<long long>(third), fourth, fifth);
}

void GoogleAnalyticsHelper::signInWithUser(const std::string& first, const std::string& second,
                                           const std::string& third, long long fourth) {
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sSignInWithUser",
                                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                                             first, second, third, fourth);
}

} // namespace vexlo
