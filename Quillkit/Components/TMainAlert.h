#pragma once

#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Components/TAlert.h"

namespace vexlo {

// The alert queue for modal messages. Its view lies on the overlay at z-order 10 with tag 10, below the
// quick alert's.
class TMainAlert : public TAlert {
public:
    static constexpr int NOTIFICATION_Z_ORDER = 10;
    static constexpr int NOTIFICATION_TAG = 10;

    // Throws a TException* "TMainAlert instance already exists" when there is one.
    TMainAlert();
    ~TMainAlert() override;
    TMainAlert(const TMainAlert&) = delete;
    TMainAlert& operator=(const TMainAlert&) = delete;

    // Constructs a TMainAlert and runs its init.
    static TMainAlert* initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TMainAlert* getInstance();

    // That of every alert queue: vertical slides of 0.4 s.
    bool init() override;
    void addNotificationNode(engine::Node* node) override;

private:
    static TMainAlert* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
