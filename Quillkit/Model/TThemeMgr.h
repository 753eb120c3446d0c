#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Ref.h"
#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"

namespace vexlo {

class TAlert;

// The theme manager singleton: hooks the application runs at fixed moments, and the background colours
// of the alert kinds for the main and the quick alert. The game derives its own manager, which keeps the
// card and backdrop styles, and creates it before anything asks for the base.
class TThemeMgr : public engine::Ref {
public:
    // Constructs a TThemeMgr, which its constructor makes the shared instance, and answers its init().
    static bool initSharedInstance();
    // The shared instance; when there is none, one is made the way the last installed one was (see
    // initSharedInstanceOf), a plain TThemeMgr when no subclass installed itself.
    static TThemeMgr* getInstance();
    // The shared instance or null; never makes one.
    static TThemeMgr* getExistingInstance() { return s_instance; }
    // Throws a TException* "TThemeMgr instance already exists" when there is one.
    TThemeMgr();
    ~TThemeMgr() override;
    TThemeMgr(const TThemeMgr&) = delete;
    TThemeMgr& operator=(const TThemeMgr&) = delete;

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

protected:
    // A subclass's own initSharedInstance() installs itself with this: constructs a Subclass (the TThemeMgr
    // constructor makes it the shared instance), answers its init(), and has getInstance() make a
    // Subclass, never a plain TThemeMgr, should the shared instance be gone later.
    template <typename Subclass>
    static bool initSharedInstanceOf() {
        s_makeSharedInstance = &TSingletonGuard::constructAndInit<Subclass>;
        return TSingletonGuard::constructAndInit<Subclass>();
    }

private:
    static void setupAlertBackground(TAlert* alert, const engine::Color4B& color);

    static TThemeMgr* s_instance;
    static bool (*s_makeSharedInstance)();
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
