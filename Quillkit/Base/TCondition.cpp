#include "Quillkit/Base/TCondition.h"

#include <ctime>

namespace vexlo {

TCondition::TCondition() {
    pthread_mutex_init(&_mutex, nullptr);
    pthread_cond_init(&_cond, nullptr);
}

TCondition::~TCondition() {
    pthread_cond_destroy(&_cond);
    pthread_mutex_destroy(&_mutex);
}

int TCondition::lock() {
    return pthread_mutex_lock(&_mutex);
}

int TCondition::unlock() {
    return pthread_mutex_unlock(&_mutex);
}

int TCondition::wait() {
    return pthread_cond_wait(&_cond, &_mutex);
}

int TCondition::wait(long milliseconds) {
    if (milliseconds < 0) {
        milliseconds = 0;
    }
    constexpr long nanosecondsPerSecond = 1000000000L;
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= nanosecondsPerSecond) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= nanosecondsPerSecond;
    }
    return pthread_cond_timedwait(&_cond, &_mutex, &deadline);
}

int TCondition::signal() {
    return pthread_cond_signal(&_cond);
}

pthread_mutex_t* TCondition::getMutex() {
    return &_mutex;
}

pthread_cond_t* TCondition::getCond() {
    return &_cond;
}

} // namespace vexlo
