#pragma once

#include <string>

#include "Engine/Platform/HttpRequest.h"

namespace vexlo {

class TString;

// The text encoding asked of a download. It is not passed on: the Java side decides how the bytes
// become text (UTF-8 here).
enum StringEncoding {
    StringEncodingDefault = 0,
    StringEncodingUTF8 = 1,
    StringEncodingASCII = 2,
    StringEncodingISOLatin1 = 3,
};

class TNetworkUtils {
public:
    static bool canCheckNetworkConnectivity();
    static bool checkNetworkConnectivity();
    static bool canGetDataFromURL();
    // Raw downloads do not exist on this platform: always null.
    static TString* getDataFromURL(TString* url, int connectTimeoutMs, int readTimeoutMs);
    // The text at the URL, downloaded on the calling thread, which waits; null on failure.
    static TString* getStringFromURL(TString* url, StringEncoding encoding, int connectTimeoutMs,
                                     int readTimeoutMs);
};

// Queues a POST of "p1=val1&p2=val2" on the shared HTTP client; its answer is only logged. The second
// argument is not used.
void sendHttpRequestPost(const char* url, char unused);
// Sends a GET at once, bypassing the client's queue, then sets the client's connect time-out to
// 5 seconds for the requests that follow.
void sendHttpRequestGet(const std::string& url, const std::string& tag,
                        const engine::HttpResponseCallback& callback);

} // namespace vexlo
