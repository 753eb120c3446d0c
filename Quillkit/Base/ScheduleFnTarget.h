#pragma once

#include "Engine/Base/Ref.h"

#include <cstdint>
#include <functional>

namespace vexlo {

class TArray;

// The handle of a function scheduled through TScheduler. The class-wide registry owns every live target
// until its planned number of runs has been made or it is cancelled; a caller that wants to cancel later
// retains the handle. Main thread only.
class ScheduleFnTarget : public engine::Ref {
public:
    using ScheduleFunction = std::function<void(float elapsedSeconds)>;

    // A new registered target with no runs made. The registry holds its only reference.
    static ScheduleFnTarget* create(const ScheduleFunction& function, std::int32_t autoReleaseTimes);

    ~ScheduleFnTarget() override;

    virtual ScheduleFunction getScheduleFunction();
    virtual void setScheduleFunction(const ScheduleFunction& function);
    // The target leaves the registry after the run that makes the run count equal to this.
    virtual std::int32_t getAutoReleaseTimes();
    virtual void setAutoReleaseTimes(std::int32_t autoReleaseTimes);
    virtual std::int32_t getNumExecutions();

    // The step the engine's scheduler runs: the callback, then the count, then leaving the registry after
    // the planned last run.
    void onExecute(float elapsedSeconds);
    // Removes this target's timer and takes it out of the registry; nothing after its last run.
    void unschedule();

    // The registry of live targets; null until the first target is made. It is never freed.
    static TArray* getRegistry();

protected:
    ScheduleFnTarget(const ScheduleFunction& function, std::int32_t autoReleaseTimes);

    ScheduleFnTarget(const ScheduleFnTarget&) = delete;
    ScheduleFnTarget& operator=(const ScheduleFnTarget&) = delete;

private:
    void leaveRegistry();

    // Reachable until the process ends and never freed from a static destructor: targets capture objects
    // whose destruction needs singletons that static destructors may already have torn down.
    static TArray* _sTargets;

    ScheduleFunction _scheduleFunction;
    std::int32_t _autoReleaseTimes;
    std::int32_t _numExecutions = 0;
};

} // namespace vexlo
