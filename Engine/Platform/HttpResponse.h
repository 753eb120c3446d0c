#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Platform/HttpRequest.h"

namespace engine {

// The outcome of one request. It retains its request.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // True when the transfer completed with a 2xx status.
    bool isSucceed() const { return _succeed; }
    // The HTTP status; 0 when no answer came.
    long getResponseCode() const { return _responseCode; }
    const std::vector<char>& getResponseData() const { return _responseData; }
    std::string getResponseDataString() const {
        return std::string(_responseData.begin(), _responseData.end());
    }
    // Why the transfer failed, for the log.
    const std::string& getErrorBuffer() const { return _errorBuffer; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    std::vector<char>& getMutableResponseData() { return _responseData; }
    void setErrorBuffer(const std::string& error) { _errorBuffer = error; }

private:
    HttpRequest* _request = nullptr; // retained
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _responseData;
    std::string _errorBuffer;
};

} // namespace engine
