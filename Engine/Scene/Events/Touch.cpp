/*
 * Remembers where a touch began, was last and is now, and turns these points over to window
 * orientation through the director on request.
 */
#include "Engine/Scene/Events/Touch.h"

#include "Engine/Scene/Director.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    _id = id;
    if (!_started) {
        _started = true;
        _startLocation = location;
        _previousLocation = location;
    } else {
        // Takes over the old point before it is overwritten below; getDelta depends on that order.
        _previousLocation = _location;
    }
    _location = location;
}

Vec2 Touch::getLocationInView() const {
    return Director::getInstance()->convertToUI(_location);
}

Vec2 Touch::getPreviousLocationInView() const {
    return Director::getInstance()->convertToUI(_previousLocation);
}

Vec2 Touch::getStartLocationInView() const {
    return Director::getInstance()->convertToUI(_startLocation);
}

} // namespace engine
