#include "Quillkit/Model/TThemeMgr.h"

#include "Quillkit/Base/TSingletonGuard.h"

namespace vexlo {

TThemeMgr* TThemeMgr::s_instance = nullptr;
TObjectAutoRelease TThemeMgr::s_instanceGuard;

TThemeMgr::TThemeMgr() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TThemeMgr");
}

TThemeMgr::~TThemeMgr() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

void TThemeMgr::initSharedInstance() {
    (new TThemeMgr())->init();
}

TThemeMgr* TThemeMgr::getInstance() {
    if (!s_instance) {
        initSharedInstance();
    }
    return s_instance;
}

} // namespace vexlo
