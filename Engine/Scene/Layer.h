#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

// A full-window group of nodes; its position is that of its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
