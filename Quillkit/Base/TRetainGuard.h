#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

// Holds a reference to an object (or to nothing) for the guard's scope, around calls that may drop the
// last other reference to it. The counterpart of TObjectAutoRelease, which takes over a reference.
class TRetainGuard {
public:
    explicit TRetainGuard(engine::Ref* object) : _object(object) {
        if (_object) {
            _object->retain();
        }
    }
    ~TRetainGuard() {
        if (_object) {
            _object->release();
        }
    }
    TRetainGuard(const TRetainGuard&) = delete;
    TRetainGuard& operator=(const TRetainGuard&) = delete;

private:
    engine::Ref* _object;
};

} // namespace vexlo
