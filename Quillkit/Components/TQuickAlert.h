#pragma once

#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Components/TAlert.h"

namespace vexlo {

// The alert queue for short notices. Its view lies on the overlay at z-order 100 with tag 100, above
// the main alert's.
class TQuickAlert : public TAlert {
public:
    static constexpr int NOTIFICATION_Z_ORDER = 100;
    static constexpr int NOTIFICATION_TAG = 100;

    // Throws a TException* "TQuickAlert instance already exists" when there is one.
    TQuickAlert();
    ~TQuickAlert() override;
    TQuickAlert(const TQuickAlert&) = delete;
    TQuickAlert& operator=(const TQuickAlert&) = delete;

    // Constructs a TQuickAlert and runs its init.
    static TQuickAlert* initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TQuickAlert* getInstance();

    // That of every alert queue, then vertical stretches of 0.4 s.
    bool init() override;
    void addNotificationNode(engine::Node* node) override;

private:
    static TQuickAlert* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
