#pragma once

#include "Engine/Base/Ref.h"

#include <pthread.h>

namespace vexlo {

// A mutex paired with a condition variable. The waits expect the caller to hold the mutex.
class TCondition : public engine::Ref {
public:
    TCondition();
    ~TCondition() override;

    TCondition(const TCondition&) = delete;
    TCondition& operator=(const TCondition&) = delete;

    // Each returns the POSIX result code (0 on success).
    virtual int lock();
    virtual int unlock();
    virtual int wait();
    // Waits at most the given time from now (a deadline on the real-time clock); ETIMEDOUT when it passes.
    // A negative time counts as 0.
    virtual int wait(long milliseconds);
    virtual int signal();
    virtual pthread_mutex_t* getMutex();
    virtual pthread_cond_t* getCond();

private:
    pthread_mutex_t _mutex;
    pthread_cond_t _cond;
};

} // namespace vexlo
