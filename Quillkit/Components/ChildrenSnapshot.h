#pragma once

#include "Engine/Scene/Node.h"

#include <vector>

namespace vexlo {

// The children of a node, each held by one reference, for the length of a walk that calls into them:
// a child may add or remove nodes (itself included) without the walk losing its place or a node.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const engine::Node* parent) : _nodes(parent->getChildren()) {
        for (engine::Node* node : _nodes) {
            node->retain();
        }
    }
    ~ChildrenSnapshot() {
        for (engine::Node* node : _nodes) {
            node->release();
        }
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::vector<engine::Node*>::const_iterator begin() const { return _nodes.begin(); }
    std::vector<engine::Node*>::const_iterator end() const { return _nodes.end(); }

private:
    std::vector<engine::Node*> _nodes;
};

} // namespace vexlo
