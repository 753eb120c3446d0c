#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Components/TAlertEnums.h"

#include <functional>

namespace engine {
class Node;
} // namespace engine

namespace vexlo {

class TAlertSettings;
class TArray;
class TButton;

// What one alert shows and whom it tells: a message (a TString shown as a label, or a node shown as it
// is), an optional image, optional buttons, the settings and the action that hears of every step.
class TAlertData : public engine::Ref {
public:
    // Told of the alert's states and of a pressed button (null otherwise).
    using ActionFunction = std::function<void(TAlertData*, TButton*, TAlertState)>;
    // Takes the content the view built and answers the node to show instead.
    using AlertUIFinalizer = std::function<engine::Node*(engine::Node*)>;

    // Constructs, runs init(message, tag) and answers the data autoreleased.
    static TAlertData* create(engine::Ref* message, int tag);

    // Alerts of one tag are of one kind, for the settings' discard rule.
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual engine::Ref* getMsg() const { return _msg; }
    virtual void setMsg(engine::Ref* message);
    virtual engine::Node* getImage() const { return _image; }
    virtual void setImage(engine::Node* image);
    // An array of TButton, or null.
    virtual TArray* getButtons() const { return _buttons; }
    virtual void setButtons(TArray* buttons);
    virtual AlertUIFinalizer getAlertUIFinalizer() const { return _alertUIFinalizer; }
    virtual void setAlertUIFinalizer(const AlertUIFinalizer& finalizer) { _alertUIFinalizer = finalizer; }
    virtual TAlertSettings* getSettings() const { return _settings; }
    virtual void setSettings(TAlertSettings* settings);
    virtual ActionFunction getAction() const { return _action; }
    virtual void setAction(const ActionFunction& action) { _action = action; }
    // Kept for the caller.
    virtual engine::Ref* getUserObject() const { return _userObject; }
    virtual void setUserObject(engine::Ref* object);

    // Stores the tag and the message and clears everything else.
    virtual bool init(engine::Ref* message, int tag);

protected:
    TAlertData() = default;
    ~TAlertData() override;

private:
    int _tag = 0;
    engine::Ref* _msg = nullptr;    // retained
    engine::Node* _image = nullptr; // retained
    TArray* _buttons = nullptr;     // retained
    AlertUIFinalizer _alertUIFinalizer;
    TAlertSettings* _settings = nullptr; // retained
    ActionFunction _action;
    engine::Ref* _userObject = nullptr; // retained
};

} // namespace vexlo
