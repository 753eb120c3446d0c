#include "Quillkit/Base/TMutexAutoUnlock.h"

#include "Quillkit/Base/TMutex.h"

namespace vexlo {

TMutexAutoUnlock::TMutexAutoUnlock(TMutex* mutex) : _mutex(mutex) {
    if (_mutex) {
        _mutex->retain();
        _mutex->lock();
    }
}

TMutexAutoUnlock::~TMutexAutoUnlock() {
    if (_mutex) {
        _mutex->unlock();
        _mutex->release();
    }
}

} // namespace vexlo
