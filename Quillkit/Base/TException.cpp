#include "Quillkit/Base/TException.h"

#include "Quillkit/Base/TString.h"

namespace vexlo {

TException::~TException() {
    engine::releaseAndClear(_message);
}

TException* TException::create(const char* message, int errCode) {
    auto* exception = new TException();
    if (!exception->init(message, errCode)) {
        exception->release();
        return nullptr;
    }
    exception->autorelease();
    return exception;
}

void TException::setMessage(TString* message) {
    engine::assignRetained(_message, message);
}

bool TException::init(const char* message, int errCode) {
    _errCode = errCode;
    engine::releaseAndClear(_message);
    if (message) {
        _message = new TString(message);
    }
    return true;
}

} // namespace vexlo
