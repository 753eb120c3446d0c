#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Ref.h"
#include "Quillkit/App/MatchEnums.h"
#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

class TAlert;

// The theme manager singleton: hooks the application runs at fixed moments, and the background colours
// of the alert kinds for the main and the quick alert. The game derives its own manager, which keeps the
// card and backdrop styles, and creates it before anything asks for the base.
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
    // The singleton when there is one, without making it: for listeners that leave during teardown.
    static TThemeMgr* getExistingInstance() { return s_instance; }

    virtual bool init() { return true; }
    // Once after the resources are preloaded, then setupForNewStart.
    virtual bool postInit() { return true; }
    virtual void setupForNewStart() {}
    // At the start of every match, before the match is reset.
    virtual void setupForNewGame() {}
    // At the start of every stage.
    virtual void setupForNewStage() {}
    // Each gives the alert's view the plain background colour of the kind; screens call them before they
    // queue an alert of that kind. The alert must have its view.
    virtual void setupAlertForInfo();
    virtual void setupAlertForImportantInfo();
    virtual void setupAlertForWarning();
    virtual void setupAlertForError();
    virtual void setupAlertForQuestion();
    virtual void setupQuickAlertForInfo();
    virtual void setupQuickAlertForImportantInfo();
    virtual void setupQuickAlertForWarning();
    virtual void setupQuickAlertForError();
    virtual void setupQuickAlertForQuestion();
    virtual void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
        (void)previous;
        (void)current;
    }

private:
    static void setupAlertBackground(TAlert* alert, const engine::Color4B& color);

    static TThemeMgr* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
