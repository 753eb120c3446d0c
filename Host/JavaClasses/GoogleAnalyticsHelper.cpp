#include "Host/JavaClasses/GoogleAnalyticsHelper.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Host/JavaClasses/LogText.h"

namespace host {

void GoogleAnalyticsHelper::registerClass() {
    using engine::JavaValue;
    using engine::JavaValues;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    registry.registerStaticMethod(
        kClassPath, "sSendScreenView", "(Ljava/lang/String;)V", [](JavaValues& arguments) {
            engine::log("Analytics: screen view \"%s\"", logText(arguments[0]).c_str());
            return JavaValue();
        });
    registry.registerStaticMethod(
        kClassPath, "sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
        [](JavaValues& arguments) {
            engine::log("Analytics: event \"%s\" \"%s\" \"%s\" %lld", logText(arguments[0]).c_str(),
                        logText(arguments[1]).c_str(), logText(arguments[2]).c_str(),
                        static_cast<long long>(arguments[3].asLong()));
            return JavaValue();
        });
    registry.registerStaticMethod(kClassPath, "sStartSession", "(Ljava/lang/String;)V",
                                  [](JavaValues& arguments) {
                                      engine::log("Analytics: session \"%s\"", logText(arguments[0]).c_str());
                                      return JavaValue();
                                  });
    registry.registerStaticMethod(
        kClassPath, "sSendUserTimings", "(JLjava/lang/String;JLjava/lang/String;Ljava/lang/String;)V",
        [](JavaValues& arguments) {
            engine::log("Analytics: timing %lld \"%s\" %lld \"%s\" \"%s\"",
                        static_cast<long long>(arguments[0].asLong()), logText(arguments[1]).c_str(),
                        static_cast<long long>(arguments[2].asLong()), logText(arguments[3]).c_str(),
                        logText(arguments[4]).c_str());
            return JavaValue();
        });
    // The user's own texts stay out of the log.
    registry.registerStaticMethod(kClassPath, "sSignInWithUser",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                                  [](JavaValues&) {
                                      engine::log("Analytics: user signed in");
                                      return JavaValue();
                                  });
}

} // namespace host
