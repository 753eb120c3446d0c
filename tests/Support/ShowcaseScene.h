#pragma once

#include "Engine/Base/Size.h"

#include <string>

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

namespace host {

// A scene with one of each drawable, for the host's tests and the render benchmark (cards drawn once
// into textures and shown as sprites, labels, a nine-slice panel, a gradient, clipping, shapes and a
// progress timer). A tap moves the top card to the finger.
class ShowcaseScene {
public:
    // A new autoreleased scene of the size in points.
    static engine::Scene* create(const engine::Size& size);
    // A card face of the size: a rounded white card with its rank in the corner, drawn once into a
    // texture and returned as an autoreleased sprite.
    static engine::Sprite* createCard(const std::string& rank, bool red, const engine::Size& size);
};

} // namespace host
