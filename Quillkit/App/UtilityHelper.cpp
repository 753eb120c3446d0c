/*
 * Turns each operation into one static call on the Java class at kJavaClassPath, looked up by name
 * and signature, so both texts have to change together with the Java method.
 */
#include "Quillkit/App/UtilityHelper.h"

#include "Engine/Platform/Bridge/JavaHelper.h"

namespace vexlo {

UtilityHelper* UtilityHelper::getInstance() {
    // Constructed once, on the first call; callers get a pointer to static storage and must not
    // delete it.
    static UtilityHelper instance;
    return &instance;
}

void UtilityHelper::launchAnotherApp(const std::string& packageId, const std::string& /*appName*/,
                                     const std::string& /*storeId*/, const std::string& link,
                                     const std::string& parameter) {
    // The three String entries of the signature stand for packageId, link and parameter, in that
    // order.
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sLaunchAnotherApp",
                                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                             packageId, link, parameter);
}

void UtilityHelper::rateUs() {
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sRateUs", "()V");
}

void UtilityHelper::sendFeedback(const std::string& recipient, const std::string& subject) {
    engine::JavaHelper::callStaticVoidMethod(kJavaClassPath, "sSendFeedback",
                                             "(Ljava/lang/String;Ljava/lang/String;)V", recipient, subject);
}

} // namespace vexlo
