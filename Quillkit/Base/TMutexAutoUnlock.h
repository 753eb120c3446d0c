#pragma once

namespace vexlo {

class TMutex;

// Holds a TMutex locked for the guard's scope. A null mutex makes the guard do nothing.
class TMutexAutoUnlock {
public:
    explicit TMutexAutoUnlock(TMutex* mutex);
    virtual ~TMutexAutoUnlock();

    TMutexAutoUnlock(const TMutexAutoUnlock&) = delete;
    TMutexAutoUnlock& operator=(const TMutexAutoUnlock&) = delete;

private:
    TMutex* _mutex; // retained while the guard lives
};

} // namespace vexlo
