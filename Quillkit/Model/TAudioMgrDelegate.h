#pragma once

namespace vexlo {

// Told when the sound-effect or background-music switch of the audio manager changes.
class TAudioMgrDelegate {
public:
    virtual ~TAudioMgrDelegate() = default;
    virtual void onSfxEnabled(bool enabled) { (void)enabled; }
    virtual void onBgMusicEnabled(bool enabled) { (void)enabled; }
};

} // namespace vexlo
