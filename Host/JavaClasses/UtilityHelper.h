#pragma once

#include <string>

namespace host {

// The desktop's com/brenco/plugin/UtilityHelper: launching another app, rating and feedback requests are
// logged; a store or web link is opened in the browser only when it passes the link check.
class UtilityHelper {
public:
    static constexpr const char* kClassPath = "com/brenco/plugin/UtilityHelper";

    struct Configuration {
        // Opened for a rating request; empty only logs the request.
        std::string ratingLink = "https://play.google.com/store/apps/details?id=com.brenco.tresko";
    };

    static void configure(const Configuration& configuration);
    static void registerClass();

    // The desktop has no other apps of the publisher: the store link is opened instead.
    static void launchAnotherApp(const std::string& packageId, const std::string& link,
                                 const std::string& parameter);
    static void rateUs();
    // Mail is not composed on the desktop; the request is logged.
    static void sendFeedback(const std::string& recipient, const std::string& subject);
};

} // namespace host
