#pragma once

#include <string>

namespace vexlo {

// The bridge to the app's utility class com/brenco/plugin/UtilityHelper: opening another app (or its
// store page), the store's rating page and a feedback mail. A process-wide singleton, made on first use.
// Main thread only.
class UtilityHelper {
public:
    static constexpr const char* kJavaClassPath = "com/brenco/plugin/UtilityHelper";

    static UtilityHelper* getInstance();

    UtilityHelper(const UtilityHelper&) = delete;
    UtilityHelper& operator=(const UtilityHelper&) = delete;

    // Passes the package id, the link and the parameter; the app name and the store id serve other
    // platforms.
    void launchAnotherApp(const std::string& packageId, const std::string& appName,
                          const std::string& storeId, const std::string& link, const std::string& parameter);
    void rateUs();
    void sendFeedback(const std::string& recipient, const std::string& subject);
    // Empty on this platform: the native bridge answers these.
    std::string getSystemVersion() { return {}; }
    std::string getDeviceName() { return {}; }
    std::string getDeviceModel() { return {}; }

private:
    UtilityHelper() = default;
};

} // namespace vexlo
