#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/App/MatchEnums.h"
#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

// The theme manager singleton: hooks the application runs at fixed moments. The game derives its own
// manager, which keeps the card and backdrop styles, and creates it before anything asks for the base.
class TThemeMgr : public engine::Ref {
public:
    // Throws a TException* "TThemeMgr instance already exists" when there is one.
    TThemeMgr();
    ~TThemeMgr() override;
    TThemeMgr(const TThemeMgr&) = delete;
    TThemeMgr& operator=(const TThemeMgr&) = delete;

    // Constructs a TThemeMgr and runs its init.
    static void initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TThemeMgr* getInstance();

    virtual bool init() { return true; }
    // Once after the resources are preloaded, then setupForNewStart.
    virtual bool postInit() { return true; }
    virtual void setupForNewStart() {}
    // At the start of every match, before the match is reset.
    virtual void setupForNewGame() {}
    // At the start of every stage.
    virtual void setupForNewStage() {}
    virtual void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
        (void)previous;
        (void)current;
    }

private:
    static TThemeMgr* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
