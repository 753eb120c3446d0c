#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Vec2.h"

namespace engine {

// One finger (or the mouse) on the screen. Locations are in world coordinates (design points, y up);
// the "in view" forms are the same points with y down, as the window reports them.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // Location minus previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }
    Vec2 getLocationInView() const;
    Vec2 getPreviousLocationInView() const;
    Vec2 getStartLocationInView() const;

    // The first report of a touch sets all three locations; later reports move the current one on.
    void setTouchInfo(int id, const Vec2& location);

private:
    int _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
