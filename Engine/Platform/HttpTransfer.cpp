#include "Engine/Platform/HttpTransfer.h"

#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct TransferState {
    const HttpTransfer::Options* options = nullptr;
    CURL* handle = nullptr;
    std::vector<char>* body = nullptr;
    bool tooLarge = false;
    bool idleTimedOut = false;
    bool cancelled = false;
    bool connected = false;
    curl_off_t lastProgress = -1;
    Clock::time_point lastActivity = Clock::now();
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto* state = static_cast<TransferState*>(context);
    const std::size_t length = size * count;
    if (state->body->size() + length > state->options->maxBodyBytes) {
        state->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    state->body->insert(state->body->end(), data, data + length);
    return length;
}

int onProgress(void* context, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
               curl_off_t uploaded) {
    (void)downloadTotal;
    (void)uploadTotal;
    auto* state = static_cast<TransferState*>(context);
    if (state->options->cancel && state->options->cancel->load(std::memory_order_acquire)) {
        state->cancelled = true;
        return 1;
    }
    const Clock::time_point now = Clock::now();
    if (!state->connected) {
        curl_off_t connectTime = 0;
        if (curl_easy_getinfo(state->handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK &&
            connectTime > 0) {
            // The wait for data starts once connected; the connect time-out covers what comes before.
            state->connected = true;
            state->lastActivity = now;
        }
    }
    const curl_off_t progress = downloaded + uploaded;
    if (progress != state->lastProgress) {
        state->lastProgress = progress;
        state->lastActivity = now;
    }
    if (state->connected && state->options->idleTimeoutMs > 0 &&
        now - state->lastActivity > std::chrono::milliseconds(state->options->idleTimeoutMs)) {
        state->idleTimedOut = true;
        return 1;
    }
    return 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpTransfer::Result HttpTransfer::perform(const Options& options) {
    Result result;
    initialiseCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        result.error = "could not start a transfer";
        return result;
    }
    CURL* curl = handle.get();
    TransferState state;
    state.options = &options;
    state.handle = curl;
    state.body = &result.body;

    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const std::string& line : options.headers) {
        curl_slist* extended = curl_slist_append(headers.get(), line.c_str());
        if (!extended) {
            result.error = "could not build the headers";
            return result;
        }
        headers.release();
        headers.reset(extended);
    }

    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     options.connectTimeoutMs > 0 ? options.connectTimeoutMs : 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs > 0 ? options.totalTimeoutMs : 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (headers) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    }
    if (options.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
    } else if (!options.body.empty()) {
        // curl sends a body only with a POST; the method line is put back to GET.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "GET");
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = status;
    if (code == CURLE_OK) {
        result.completed = true;
        if (!result.isSuccess()) {
            result.error = "HTTP status " + std::to_string(status);
        }
        return result;
    }
    result.body.clear();
    if (state.cancelled) {
        result.error = "cancelled";
    } else if (state.idleTimedOut) {
        result.error = "no data for " + std::to_string(options.idleTimeoutMs) + " ms";
    } else if (state.tooLarge) {
        result.error = "answer longer than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    }
    return result;
}

} // namespace engine
