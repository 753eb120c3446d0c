#pragma once

#include <cstdint>

namespace engine {
class Node;
} // namespace engine

namespace vexlo {

// Hears when a page of a TPageView is about to become the active one and when it has.
class TPageViewDelegate {
public:
    virtual ~TPageViewDelegate() = default;
    // A slide towards the page has started, or a drag is heading for it.
    virtual void onPageWillActivate(engine::Node* /*page*/, int32_t /*index*/) {}
    // The row has settled with the page in the middle of the view.
    virtual void onPageActivate(engine::Node* /*page*/, int32_t /*index*/) {}
};

} // namespace vexlo
