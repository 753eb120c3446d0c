/*
 * Colours the background of the two shared alerts according to the kind of message. Each setup
 * method picks the main or the quick alert and a colour, and setupAlertBackground() hands the
 * colour to that alert's view. The methods change the alert singletons themselves, so a later
 * setup call for the same alert replaces the colour of an earlier one.
 */
#include "Quillkit/Model/TThemeMgr.h"

#include "Engine/Base/Log.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Components/TAlertUI.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TQuickAlert.h"

namespace vexlo {

namespace {

// Shared by info, important info and question, so a change here shows in all three.
const engine::Color4B kInfoColor(133, 197, 246, 255);
const engine::Color4B kWarningColor(255, 198, 121, 255);
const engine::Color4B kErrorColor(255, 0, 0, 255);
// Used for every quick alert but the error, so a quick warning gets the same background as a quick
// info, unlike in the main alert.
const engine::Color4B kQuickColor(50, 50, 50, 50);
const engine::Color4B kQuickErrorColor(255, 0, 0, 100);

} // namespace

TThemeMgr* TThemeMgr::s_instance = nullptr;
TObjectAutoRelease TThemeMgr::s_instanceGuard;
// getInstance() creates through this pointer, so its value decides which class is made when there
// is no instance.
bool (*TThemeMgr::s_makeSharedInstance)() = &TSingletonGuard::constructAndInit<TThemeMgr>;

TThemeMgr::TThemeMgr() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TThemeMgr");
}

TThemeMgr::~TThemeMgr() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

bool TThemeMgr::initSharedInstance() {
    return TSingletonGuard::constructAndInit<TThemeMgr>();
}

TThemeMgr* TThemeMgr::getInstance() {
    if (!s_instance) {
        s_makeSharedInstance();
    }
    return s_instance;
}

void TThemeMgr::setupAlertBackground(TAlert* alert, const engine::Color4B& color) {
    // The alert itself must not be null; only its view is tested.
    TAlertUI* view = alert->getAlertUI();
    ENGINE_ASSERT(view, "TThemeMgr::setupAlertBackground() - the alert has no view.");
    // Tested again after the assertion, so that where assertions do not stop the program an alert
    // without a view is left as it is.
    if (view) {
        view->setBgNodeWithColor(color);
    }
}

void TThemeMgr::setupAlertForInfo() {
    setupAlertBackground(TMainAlert::getInstance(), kInfoColor);
}

void TThemeMgr::setupAlertForImportantInfo() {
    setupAlertBackground(TMainAlert::getInstance(), kInfoColor);
}

void TThemeMgr::setupAlertForWarning() {
    setupAlertBackground(TMainAlert::getInstance(), kWarningColor);
}

void TThemeMgr::setupAlertForError() {
    setupAlertBackground(TMainAlert::getInstance(), kErrorColor);
}

void TThemeMgr::setupAlertForQuestion() {
    setupAlertBackground(TMainAlert::getInstance(), kInfoColor);
}

void TThemeMgr::setupQuickAlertForInfo() {
    setupAlertBackground(TQuickAlert::getInstance(), kQuickColor);
}

void TThemeMgr::setupQuickAlertForImportantInfo() {
    setupAlertBackground(TQuickAlert::getInstance(), kQuickColor);
}

void TThemeMgr::setupQuickAlertForWarning() {
    setupAlertBackground(TQuickAlert::getInstance(), kQuickColor);
}

void TThemeMgr::setupQuickAlertForError() {
    setupAlertBackground(TQuickAlert::getInstance(), kQuickErrorColor);
}

void TThemeMgr::setupQuickAlertForQuestion() {
    setupAlertBackground(TQuickAlert::getInstance(), kQuickColor);
}

} // namespace vexlo
