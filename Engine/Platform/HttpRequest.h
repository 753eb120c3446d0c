#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// Called on the main thread with the finished request's response.
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP request: what to send and whom to tell. The client retains it until its response has
// been delivered.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    static constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = 64u * 1024u * 1024u;

    HttpRequest() = default;

    Type getRequestType() const { return _type; }
    void setRequestType(Type type) { _type = type; }
    const std::string& getUrl() const { return _url; }
    void setUrl(const std::string& url) { _url = url; }
    // The body: sent with a POST, and with a GET when it is not empty.
    const std::vector<char>& getRequestData() const { return _requestData; }
    void setRequestData(const char* data, std::size_t length);
    // A longer answer fails (with an empty body) instead of filling the memory.
    std::size_t getMaxResponseBytes() const { return _maxResponseBytes; }
    void setMaxResponseBytes(std::size_t bytes) { _maxResponseBytes = bytes; }
    const std::string& getTag() const { return _tag; }
    void setTag(const std::string& tag) { _tag = tag; }
    // Header lines such as "Content-Type: text/plain".
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const HttpResponseCallback& getResponseCallback() const { return _callback; }
    void setResponseCallback(HttpResponseCallback callback) { _callback = std::move(callback); }

private:
    Type _type = Type::Get;
    std::string _url;
    std::vector<char> _requestData;
    std::size_t _maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
    std::string _tag;
    std::vector<std::string> _headers;
    HttpResponseCallback _callback;
};

} // namespace engine
