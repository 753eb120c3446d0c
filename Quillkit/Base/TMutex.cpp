#include "Quillkit/Base/TMutex.h"

namespace vexlo {

TMutex::TMutex() {
    pthread_mutex_init(&_mutex, nullptr);
}

TMutex::~TMutex() {
    pthread_mutex_destroy(&_mutex);
}

int TMutex::lock() {
    return pthread_mutex_lock(&_mutex);
}

int TMutex::unlock() {
    return pthread_mutex_unlock(&_mutex);
}

int TMutex::trylock() {
    return pthread_mutex_trylock(&_mutex);
}

pthread_mutex_t* TMutex::getMutex() {
    return &_mutex;
}

} // namespace vexlo
