#pragma once

#include "Engine/Base/Ref.h"

#include <pthread.h>

namespace vexlo {

// A plain, non-recursive mutex: the same thread must not lock it twice.
class TMutex : public engine::Ref {
public:
    TMutex();
    ~TMutex() override;

    TMutex(const TMutex&) = delete;
    TMutex& operator=(const TMutex&) = delete;

    // Each returns the POSIX result code (0 on success).
    virtual int lock();
    virtual int unlock();
    virtual int trylock();
    virtual pthread_mutex_t* getMutex();

private:
    pthread_mutex_t _mutex;
};

} // namespace vexlo
