#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

// The framework's own analytics manager. On this platform every report goes through the analytics
// helper instead, so its operations do nothing. Unlike the other framework singletons it is never
// released.
class TGoogleAnalyticsMgr : public engine::Ref {
public:
    // Throws a TException* "TGoogleAnalyticsMgr instance already exists" (code 0) when there is one.
    TGoogleAnalyticsMgr();
    ~TGoogleAnalyticsMgr() override;
    TGoogleAnalyticsMgr(const TGoogleAnalyticsMgr&) = delete;
    TGoogleAnalyticsMgr& operator=(const TGoogleAnalyticsMgr&) = delete;

    static void initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TGoogleAnalyticsMgr* getInstance();

    virtual bool init() { return true; }
    virtual void initGA() {}
    virtual void sendGameEvent(const char* action, long long value, const char* label) {
        (void)action;
        (void)value;
        (void)label;
    }
    virtual void sendScreenView(const char* screen) { (void)screen; }

private:
    static TGoogleAnalyticsMgr* s_instance;
};

} // namespace vexlo
