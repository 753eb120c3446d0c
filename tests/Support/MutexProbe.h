#pragma once

#include <pthread.h>
#include <thread>

namespace testing_support {

// Tries the mutex from a second thread, since the calling thread may hold it already, and answers
// pthread_mutex_trylock's result (0 when it was free; the probe unlocks it again).
inline int trylockFromAnotherThread(pthread_mutex_t* mutex) {
    int result = -1;
    std::thread other([&] {
        result = pthread_mutex_trylock(mutex);
        if (result == 0) {
            pthread_mutex_unlock(mutex);
        }
    });
    other.join();
    return result;
}

} // namespace testing_support
