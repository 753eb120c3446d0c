#pragma once

namespace vexlo {

class TScrollView2;

// Told of every scroll and zoom of a zoomable scroll layer.
class TScrollView2Delegate {
public:
    virtual ~TScrollView2Delegate() = default;
    virtual void onScrollViewScrolled(TScrollView2* /*view*/) {}
    virtual void onScrollViewZoomed(TScrollView2* /*view*/) {}
};

} // namespace vexlo
