#pragma once

#include "Quillkit/Input/TGesture.h"

namespace vexlo {

class TGesturePan : public TGesture {
public:
    // The finger's movement since its previous report.
    virtual engine::Vec2 getTranslation() const { return _translation; }
    virtual void setTranslation(const engine::Vec2& translation) { _translation = translation; }

private:
    engine::Vec2 _translation;
};

} // namespace vexlo
