#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

// Releases the held object when the guard goes away. Takes over a reference: it does not retain.
class TObjectAutoRelease {
public:
    explicit TObjectAutoRelease(engine::Ref* object = nullptr) : _object(object) {}
    virtual ~TObjectAutoRelease();
    TObjectAutoRelease(const TObjectAutoRelease&) = delete;
    TObjectAutoRelease& operator=(const TObjectAutoRelease&) = delete;

    // Holds another object in place of the current one, which is not released.
    void reset(engine::Ref* object) { _object = object; }
    engine::Ref* get() const { return _object; }

private:
    engine::Ref* _object = nullptr;
};

} // namespace vexlo
