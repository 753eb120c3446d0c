#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

// The root of a screen: it takes the window size, and its position is that of its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
