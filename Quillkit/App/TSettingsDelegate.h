#pragma once

namespace vexlo {

class TString;

// Told when an option of the settings changes.
class TSettingsDelegate {
public:
    virtual ~TSettingsDelegate() = default;
    virtual void onOptionChange(TString* /*key*/) {}
};

} // namespace vexlo
