/*
 * Holds the contents of one alert as counted references: init and later callers go through the
 * setters, which swap the held object, and the destructor gives back whatever is still held.
 */
#include "Quillkit/Components/TAlertData.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TAlertSettings.h"

namespace vexlo {

TAlertData* TAlertData::create(engine::Ref* message, int tag) {
    return engine::initAutoreleased(new TAlertData(),
                                    [message, tag](TAlertData& data) { return data.init(message, tag); });
}

TAlertData::~TAlertData() {
    engine::releaseAndClear(_msg);
    engine::releaseAndClear(_image);
    engine::releaseAndClear(_buttons);
    engine::releaseAndClear(_settings);
    engine::releaseAndClear(_userObject);
}

// Clearing runs through the same setters, so a second init on a used object lets go of its old
// image, buttons, settings and user object. The two callbacks are std::function values, emptied by
// assigning nullptr, and need no release in the destructor.
bool TAlertData::init(engine::Ref* message, int tag) {
    _tag = tag;
    setMsg(message);
    setImage(nullptr);
    setButtons(nullptr);
    _alertUIFinalizer = nullptr;
    setSettings(nullptr);
    setUserObject(nullptr);
    _action = nullptr;
    return true;
}

void TAlertData::setMsg(engine::Ref* message) {
    engine::assignRetained(_msg, message);
}

void TAlertData::setImage(engine::Node* image) {
    engine::assignRetained(_image, image);
}

void TAlertData::setButtons(TArray* buttons) {
    engine::assignRetained(_buttons, buttons);
}

void TAlertData::setSettings(TAlertSettings* settings) {
    engine::assignRetained(_settings, settings);
}

void TAlertData::setUserObject(engine::Ref* object) {
    engine::assignRetained(_userObject, object);
}

} // namespace vexlo
