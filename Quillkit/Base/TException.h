#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

class TString;

// The error object the system throws (as a pointer), e.g. on a second construction of a singleton.
class TException : public engine::Ref {
public:
    TException() = default;
    ~TException() override;
    TException(const TException&) = delete;
    TException& operator=(const TException&) = delete;

    // Autoreleased; the message may be null.
    static TException* create(const char* message, int errCode);

    virtual TString* getMessage() const { return _message; }
    // Retained.
    virtual void setMessage(TString* message);
    virtual int getErrCode() const { return _errCode; }
    virtual void setErrCode(int errCode) { _errCode = errCode; }
    virtual bool init(const char* message, int errCode);

private:
    TString* _message = nullptr; // retained, may be null
    int _errCode = 0;
};

} // namespace vexlo
