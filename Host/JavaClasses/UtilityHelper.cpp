/*
 * Logs requests to open another app, rate the app or send feedback, and for the first two hands a
 * link to LinkOpener. registerClass puts three lambdas into the Java class registry; a call to one
 * turns its arguments into text and runs the matching static method. The rating link sits in one
 * mutex-guarded state that configure writes and rateUs reads, so a new link counts only for rating
 * requests made after configure.
 */
#include "Host/JavaClasses/UtilityHelper.h"

#include <mutex>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Host/JavaClasses/LinkOpener.h"
#include "Host/JavaClasses/LogText.h"

namespace host {

namespace {

constexpr const char* kCaller = "UtilityHelper";

struct State {
    std::mutex mutex;
    UtilityHelper::Configuration configuration;
};

// Created on first use and never deleted, so it stays usable while static objects are destroyed at
// exit; the language makes the first creation thread-safe.
State& state() {
    static State* shared = new State();
    return *shared;
}

} // namespace

void UtilityHelper::configure(const Configuration& configuration) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().configuration = configuration;
}

void UtilityHelper::launchAnotherApp(const std::string& packageId, const std::string& link,
                                     const std::string& parameter) {
    // Only the link decides what is opened; the package id and the parameter go no further than
    // the log.
    engine::log("UtilityHelper: launch \"%s\" with \"%s\"", logText(packageId).c_str(),
                logText(parameter).c_str());
    LinkOpener::open(link, kCaller);
}

void UtilityHelper::rateUs() {
    engine::log("UtilityHelper: rating requested");
    std::string link;
    {
        // The link is copied under the lock and opened after its release, so configure never waits
        // for the opening.
        std::lock_guard<std::mutex> lock(state().mutex);
        link = state().configuration.ratingLink;
    }
    if (!link.empty()) {
        LinkOpener::open(link, kCaller);
    }
}

void UtilityHelper::sendFeedback(const std::string& recipient, const std::string& subject) {
    engine::log("UtilityHelper: feedback to \"%s\" about \"%s\"", logText(recipient).c_str(),
                logText(subject).c_str());
}

void UtilityHelper::registerClass() {
    using engine::JavaValue;
    using engine::JavaValues;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    registry.registerStaticMethod(
        kClassPath, "sLaunchAnotherApp", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [](JavaValues& arguments) {
            launchAnotherApp(textOf(arguments[0]), textOf(arguments[1]), textOf(arguments[2]));
            return JavaValue();
        });
    registry.registerStaticMethod(kClassPath, "sRateUs", "()V", [](JavaValues&) {
        rateUs();
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "sSendFeedback", "(Ljava/lang/String;Ljava/lang/String;)V",
                                  [](JavaValues& arguments) {
                                      sendFeedback(textOf(arguments[0]), textOf(arguments[1]));
                                      return JavaValue();
                                  });
}

} // namespace host
