#pragma once

#include <string>

namespace vexlo {

// The bridge to the app's analytics helper class com/brenco/plugin/GoogleAnalyticsHelper: screen views
// and events (category, action, label, value). The helper class keeps its own configuration, so the three
// texts here are never sent. A process-wide singleton, made on first use. Main thread only.
class GoogleAnalyticsHelper {
public:
    static constexpr const char* kJavaClassPath = "com/brenco/plugin/GoogleAnalyticsHelper";

    static GoogleAnalyticsHelper* getInstance();

    virtual ~GoogleAnalyticsHelper() = default;
    GoogleAnalyticsHelper(const GoogleAnalyticsHelper&) = delete;
    GoogleAnalyticsHelper& operator=(const GoogleAnalyticsHelper&) = delete;

    virtual const std::string& getAppName() const { return _appName; }
    virtual void setAppName(const std::string& name) { _appName = name; }
    virtual const std::string& getAppVersion() const { return _appVersion; }
    virtual void setAppVersion(const std::string& version) { _appVersion = version; }
    virtual const std::string& getTrackingId() const { return _trackingId; }
    virtual void setTrackingId(const std::string& trackingId) { _trackingId = trackingId; }

    void init() {}
    void sendScreenView(const std::string& screen);
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long long value);
    void startSession(const std::string& text);
    // The helper class ends its sessions itself.
    void endSession(const std::string& text) { (void)text; }
    void sendUserTimings(long first, const std::string& second, long third, const std::string& fourth,
                         const std::string& fifth);
    void signInWithUser(const std::string& first, const std::string& second, const std::string& third,
                        long long fourth);

private:
    GoogleAnalyticsHelper();

    std::string _appName;
    std::string _appVersion;
    std::string _trackingId;
};

} // namespace vexlo
