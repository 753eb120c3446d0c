#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

// The placeholder that stands for an empty slot in a TArray, which cannot hold null.
class NullRef : public engine::Ref {
public:
    // The one instance: made on first use and never released.
    static NullRef* getInstance();

private:
    NullRef() = default;
};

// Set during static initialisation; code that runs in other static initialisers uses getInstance().
inline NullRef* const NULL_REF = NullRef::getInstance();

} // namespace vexlo
