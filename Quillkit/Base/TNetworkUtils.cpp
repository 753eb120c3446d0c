/*
 * Passes connectivity checks and text downloads on to TNativeService, and sends POST and GET
 * requests through the engine's shared HTTP client. Both free functions take the same path: create
 * a request, fill it in, hand it to the client, then release it. The answer arrives through the
 * callback set on the request, not as a return value.
 */
#include "Quillkit/Base/TNetworkUtils.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/HttpResponse.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"

namespace vexlo {

bool TNetworkUtils::canCheckNetworkConnectivity() {
    return true;
}

bool TNetworkUtils::checkNetworkConnectivity() {
    return TNativeService::getInstance()->checkNetworkConnectivity();
}

bool TNetworkUtils::canGetDataFromURL() {
    return true;
}

TString* TNetworkUtils::getDataFromURL(TString* url, int connectTimeoutMs, int readTimeoutMs) {
    (void)url;
    (void)connectTimeoutMs;
    (void)readTimeoutMs;
    return nullptr;
}

TString* TNetworkUtils::getStringFromURL(TString* url, StringEncoding encoding, int connectTimeoutMs,
                                         int readTimeoutMs) {
    (void)encoding;
    return TNativeService::getInstance()->getStringFromURL(url, connectTimeoutMs, readTimeoutMs);
}

void sendHttpRequestPost(const char* url, char unused) {
    (void)unused;
    auto* request = new engine::HttpRequest();
    request->setUrl(url ? url : "");
    request->setRequestType(engine::HttpRequest::Type::Post);
    static const char body[] = "p1=val1&p2=val2";
    // The length leaves out the terminating zero that sizeof counts: the array has 16 bytes, the
    // body sent has 15.
    request->setRequestData(body, sizeof(body) - 1);
    request->setResponseCallback([](engine::HttpClient*, engine::HttpResponse* response) {
        // A null response and an unsuccessful one take the same failure branch.
        if (response && response->isSucceed()) {
            engine::log("Success: %s", response->getResponseDataString().c_str());
        } else {
            engine::log("setResponseCallback Failed");
        }
    });
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference that new left with this function, and only after the client has been
    // handed the request.
    request->release();
}

void sendHttpRequestGet(const std::string& url, const std::string& tag,
                        const engine::HttpResponseCallback& callback) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTag(tag);
    request->setResponseCallback(callback);
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->sendImmediate(request);
    client->setTimeoutForConnect(5);
    request->release();
}

} // namespace vexlo
