/*
 * Keeps one analytics manager per process: the constructor registers the object and refuses a
 * second one, and the destructor clears the pointer so that a later getInstance makes a new
 * manager.
 */
#include "Quillkit/App/TGoogleAnalyticsMgr.h"

#include "Quillkit/Base/TException.h"

namespace vexlo {

TGoogleAnalyticsMgr* TGoogleAnalyticsMgr::s_instance = nullptr;

TGoogleAnalyticsMgr::TGoogleAnalyticsMgr() {
    if (s_instance) {
        throw TException::create("TGoogleAnalyticsMgr instance already exists", 0);
    }
    s_instance = this;
}

TGoogleAnalyticsMgr::~TGoogleAnalyticsMgr() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void TGoogleAnalyticsMgr::initSharedInstance() {
    (new TGoogleAnalyticsMgr())->init();
}

TGoogleAnalyticsMgr* TGoogleAnalyticsMgr::getInstance() {
    if (!s_instance) {
        initSharedInstance();
    }
    return s_instance;
}

} // namespace vexlo
