#pragma once

namespace vexlo {

// Four margins around a node's content, in points: left, top, right, bottom.
class Inset {
public:
    Inset() = default;
    Inset(float leftMargin, float topMargin, float rightMargin, float bottomMargin);
    Inset(const Inset& other) = default;
    virtual ~Inset() = default;
    Inset& operator=(const Inset& other);

    virtual void setInset(float leftMargin, float topMargin, float rightMargin, float bottomMargin);
    // Each margin within FLT_EPSILON of the other's.
    virtual bool equals(const Inset& other) const;

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

extern const Inset InsetZero;

} // namespace vexlo
