#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

// The match manager: the application delegate keeps one per game type.
class TGameMgr : public engine::Ref {
public:
    ~TGameMgr() override;

protected:
    TGameMgr() = default;
};

} // namespace vexlo
