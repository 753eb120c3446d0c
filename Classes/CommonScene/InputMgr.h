#pragma once

#include "Quillkit/Input/TInputMgr.h"

namespace vexlo {

// The game's input manager; the framework's handling as it is.
class InputMgr : public TInputMgr {
public:
    static bool initSharedInstance();
    InputMgr() = default;
    ~InputMgr() override;

    bool init() override;
};

} // namespace vexlo
