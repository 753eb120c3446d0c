#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

// A plain container of the UI kit: the inner container of scroll views and the item holder of list
// views. It can clip its children to its own rectangle.
class Layout : public Node {
public:
    static Layout* create();

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void visit(RenderQueue& queue, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    Layout() = default;

private:
    bool _clippingEnabled = false;
};

} // namespace engine
