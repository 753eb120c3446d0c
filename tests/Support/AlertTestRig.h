#pragma once

#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TMainAlertUI.h"
#include "Quillkit/Components/TQuickAlert.h"
#include "Quillkit/Components/TQuickAlertUI.h"
#include "Support/ViewTestRig.h"

#include <string>
#include <vector>

namespace testing_support {

// A new instance of a singleton in place of the one an earlier test left (the guard's reference is the
// only one, so releasing it destroys the old instance).
template <typename Singleton>
Singleton* freshSingleton() {
    Singleton::getInstance()->release();
    return Singleton::getInstance();
}

// An alert action that writes what it hears: "<name><state>" for a state, "<name>click <id> <state>" for
// a pressed button.
inline vexlo::TAlertData::ActionFunction recordingAlertAction(std::vector<std::string>* log,
                                                              const std::string& name = "") {
    return [log, name](vexlo::TAlertData*, vexlo::TButton* button, vexlo::TAlertState state) {
        if (button) {
            log->push_back(name + "click " + std::to_string(button->getID()) + " " + std::to_string(state));
        } else {
            log->push_back(name + std::to_string(state));
        }
    };
}

// A button of the size with the id, autoreleased.
inline vexlo::TButton* sizedButton(int id, float width, float height) {
    vexlo::TButton* button = vexlo::TButton::create();
    button->setID(id);
    button->setIcon(sizedNode(width, height));
    return button;
}

// The view rig with a fresh main alert on a main alert view and a fresh quick alert on a quick alert
// view. Both alerts go before the overlay and the input manager do.
class AlertTestRig : public ViewTestRig {
public:
    explicit AlertTestRig(const engine::Size& frameSize = engine::Size(720.0f, 1280.0f))
        : ViewTestRig(frameSize) {
        _mainAlert = freshSingleton<vexlo::TMainAlert>();
        _mainAlert->setAlertUI(vexlo::TMainAlertUI::create(_mainAlert));
        _quickAlert = freshSingleton<vexlo::TQuickAlert>();
        _quickAlert->setAlertUI(vexlo::TQuickAlertUI::create(_quickAlert));
    }
    ~AlertTestRig() {
        _mainAlert->release();
        _quickAlert->release();
        engine::AutoreleasePool::getCurrent().drain();
    }
    AlertTestRig(const AlertTestRig&) = delete;
    AlertTestRig& operator=(const AlertTestRig&) = delete;

    vexlo::TMainAlert* mainAlert() const { return _mainAlert; }
    vexlo::TQuickAlert* quickAlert() const { return _quickAlert; }
    vexlo::TMainAlertUI* mainView() const {
        return static_cast<vexlo::TMainAlertUI*>(_mainAlert->getAlertUI());
    }
    vexlo::TQuickAlertUI* quickView() const {
        return static_cast<vexlo::TQuickAlertUI*>(_quickAlert->getAlertUI());
    }

    // Alert data with a plain node of the size as its message and settings of its own.
    static vexlo::TAlertData* nodeAlert(int tag, vexlo::TAlertPriority priority, float width = 200.0f,
                                        float height = 100.0f) {
        vexlo::TAlertData* data = vexlo::TAlertData::create(sizedNode(width, height), tag);
        vexlo::TAlertSettings* settings = vexlo::TAlertSettings::create();
        settings->setPriority(priority);
        data->setSettings(settings);
        return data;
    }

private:
    vexlo::TMainAlert* _mainAlert = nullptr;
    vexlo::TQuickAlert* _quickAlert = nullptr;
};

} // namespace testing_support
