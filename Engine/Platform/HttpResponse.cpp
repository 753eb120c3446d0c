/*
 * Ties the request's reference to the lifetime of its response.
 */
#include "Engine/Platform/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) {
    assignRetained(_request, request);
}

HttpResponse::~HttpResponse() {
    releaseAndClear(_request);
}

} // namespace engine
