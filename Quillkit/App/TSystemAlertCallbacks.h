#pragma once

#include <cstdint>
#include <functional>

namespace vexlo {

// The callbacks of system alerts that wait for their button report. An alert's callback is entered when
// the alert is shown and gets an identifier that no other waiting callback has; the report of the pressed
// button runs it and forgets it. The list lives for the whole process; an alert never answered keeps its
// callback. Main thread only, like the alerts and the reports.
class TSystemAlertCallbacks {
public:
    using Callback = std::function<void(int button)>;

    // The identifier for the alert: 0 for an empty callback (nothing is entered), otherwise a new one.
    static std::int64_t add(Callback callback);
    // Takes the callback with the identifier out of the list, then runs it with the button, so that a
    // callback may show a new alert. False when none waits under the identifier (0, unknown, answered).
    static bool run(std::int64_t identifier, int button);
    static std::size_t pendingCount();
};

} // namespace vexlo
