#pragma once

#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Actions/ActionInterval.h"

namespace vexlo {

// Shakes its target around where it stands: at each change the node moves by a new random offset of at
// most the strength in x and in y (falling linearly to 0 over the run with dampening), and when the
// action stops the last offset is taken away again. It works with offsets, so a move made by something
// else during the shake stays.
class TActionShake : public engine::ActionInterval {
public:
    // `updates` offsets over the run, drawn at the first step at or after each 1/updates of it; 0 draws
    // one at every step.
    static TActionShake* create(float duration, const engine::Vec2& strength, bool dampening, int updates);

    TActionShake* clone() const override;
    // A shake undoes nothing: its reverse is another shake.
    TActionShake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual bool init(float duration, const engine::Vec2& strength, bool dampening, int updates);

protected:
    TActionShake() = default;

private:
    float _interval = 0.0f;   // fraction of the run between two changes; 0: every step
    float _nextChange = 0.0f; // elapsed fraction at which the next offset is drawn
    bool _dampening = false;
    engine::Vec2 _strength;
    engine::Vec2 _amplitude;
    engine::Vec2 _offset; // added to the target's position now
};

} // namespace vexlo
