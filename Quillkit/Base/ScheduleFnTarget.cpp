#include "Quillkit/Base/ScheduleFnTarget.h"

#include "Engine/Base/RetainedPtr.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scheduler.h"
#include "Quillkit/Base/TArray.h"

#include <limits>

namespace vexlo {

TArray* ScheduleFnTarget::_sTargets = nullptr;

namespace {

constexpr int registryInitialCapacity = 10;

} // namespace

ScheduleFnTarget* ScheduleFnTarget::create(const ScheduleFunction& function, std::int32_t autoReleaseTimes) {
    return new ScheduleFnTarget(function, autoReleaseTimes);
}

ScheduleFnTarget::ScheduleFnTarget(const ScheduleFunction& function, std::int32_t autoReleaseTimes)
    : _scheduleFunction(function), _autoReleaseTimes(autoReleaseTimes) {
    if (!_sTargets) {
        _sTargets = new TArray();
        _sTargets->initWithCapacity(registryInitialCapacity);
    }
    _sTargets->addObject(this);
    release();
}

ScheduleFnTarget::~ScheduleFnTarget() {
    _scheduleFunction = nullptr;
}

ScheduleFnTarget::ScheduleFunction ScheduleFnTarget::getScheduleFunction() {
    return _scheduleFunction;
}

void ScheduleFnTarget::setScheduleFunction(const ScheduleFunction& function) {
    _scheduleFunction = function;
}

std::int32_t ScheduleFnTarget::getAutoReleaseTimes() {
    return _autoReleaseTimes;
}

void ScheduleFnTarget::setAutoReleaseTimes(std::int32_t autoReleaseTimes) {
    _autoReleaseTimes = autoReleaseTimes;
}

std::int32_t ScheduleFnTarget::getNumExecutions() {
    return _numExecutions;
}

void ScheduleFnTarget::onExecute(float elapsedSeconds) {
    // The callback may cancel this target and drop the registry's reference.
    engine::RetainedPtr<ScheduleFnTarget> protector(this);
    if (_scheduleFunction) {
        // A copy runs, so that a callback that replaces or clears its own function stays valid.
        ScheduleFunction function = _scheduleFunction;
        function(elapsedSeconds);
    }
    if (_numExecutions < std::numeric_limits<std::int32_t>::max()) {
        ++_numExecutions;
    }
    if (_numExecutions == _autoReleaseTimes) {
        // The engine's timer normally ends with this same run; after a lowered planned count it would not,
        // and must not outlive the target.
        engine::Director::getInstance()->getScheduler()->unschedule(
            engine::selector(&ScheduleFnTarget::onExecute), this);
        leaveRegistry();
    }
}

void ScheduleFnTarget::unschedule() {
    engine::RetainedPtr<ScheduleFnTarget> protector(this);
    engine::Director::getInstance()->getScheduler()->unschedule(
        engine::selector(&ScheduleFnTarget::onExecute), this);
    leaveRegistry();
}

void ScheduleFnTarget::leaveRegistry() {
    if (_sTargets && _sTargets->containsObject(this)) {
        _sTargets->removeObject(this, true);
    }
}

TArray* ScheduleFnTarget::getRegistry() {
    return _sTargets;
}

} // namespace vexlo
