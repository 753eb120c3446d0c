#pragma once

namespace vexlo {

class TButton;

// Receiver of a button's down, up and click events. Every event does nothing by default, so an owner
// overrides only what it needs.
class TButtonDelegate {
public:
    virtual ~TButtonDelegate() = default;
    virtual void onButtonUp(TButton* /*button*/) {}
    virtual void onButtonDown(TButton* /*button*/) {}
    virtual void onButtonClick(TButton* /*button*/) {}

protected:
    TButtonDelegate() = default;
    TButtonDelegate(const TButtonDelegate&) = default;
    TButtonDelegate& operator=(const TButtonDelegate&) = default;
};

} // namespace vexlo
