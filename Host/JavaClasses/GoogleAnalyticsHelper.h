#pragma once

namespace host {

// The desktop's com/brenco/plugin/GoogleAnalyticsHelper: every screen view and event goes to the debug
// log, and nothing leaves the machine.
class GoogleAnalyticsHelper {
public:
    static constexpr const char* kClassPath = "com/brenco/plugin/GoogleAnalyticsHelper";

    static void registerClass();
};

} // namespace host
