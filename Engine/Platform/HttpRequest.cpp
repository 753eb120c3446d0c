/*
 * Copies body bytes into the request; null data empties the body.
 */
#include "Engine/Platform/HttpRequest.h"

namespace engine {

void HttpRequest::setRequestData(const char* data, std::size_t length) {
    if (!data) {
        length = 0;
    }
    _requestData.assign(data, data + length);
}

} // namespace engine
