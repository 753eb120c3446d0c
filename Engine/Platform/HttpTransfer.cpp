/*
 * Performs one blocking transfer with a libcurl that is loaded at run time through a table of
 * function pointers. perform sets up an easy handle, then curl calls back into writeBody for the
 * arriving bytes and onProgress for cancelling and the idle limit. The callbacks share a
 * TransferState on perform's stack and stop curl through their return value, leaving a flag that
 * says why. Afterwards perform turns curl's code and those flags into a Result.
 */
#include "Engine/Platform/HttpTransfer.h"

#include "Engine/Platform/SharedLibrary.h"

#include <chrono>
#include <curl/curl.h>
#include <memory>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl and the TLS, name and compression libraries it brings come in with the first transfer: the
// start of the program sends none.
struct Curl {
    std::unique_ptr<SharedLibrary> library;
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    std::string error;

    // On failure the library pointer is null and error holds the reason; perform tests that
    // pointer before it uses any function. A partly filled table counts as a failure.
    bool load() {
        library = SharedLibrary::open("libcurl.so.4", &error);
        if (!library) {
            return false;
        }
        const bool found = library->find("curl_global_init", globalInit) &&
                           library->find("curl_easy_init", easyInit) &&
                           library->find("curl_easy_cleanup", easyCleanup) &&
                           library->find("curl_easy_setopt", easySetopt) &&
                           library->find("curl_easy_perform", easyPerform) &&
                           library->find("curl_easy_getinfo", easyGetinfo) &&
                           library->find("curl_easy_strerror", easyStrerror) &&
                           library->find("curl_slist_append", slistAppend) &&
                           library->find("curl_slist_free_all", slistFreeAll);
        if (!found) {
            error = "libcurl lacks a function the transfers use";
            library.reset();
            return false;
        }
        // curl wants its global set-up before the first easy handle is made.
        globalInit(CURL_GLOBAL_DEFAULT);
        return true;
    }
};

const Curl& curl() {
    return loadedOnce<Curl>();
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl().easyCleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl().slistFreeAll(list); }
};

struct TransferState {
    const HttpTransfer::Options* options = nullptr;
    CURL* handle = nullptr;
    std::vector<char>* body = nullptr;
    bool tooLarge = false;
    bool idleTimedOut = false;
    bool cancelled = false;
    bool connected = false;
    // Starts below any real byte count, so the first progress call counts as activity even at 0
    // bytes.
    curl_off_t lastProgress = -1;
    Clock::time_point lastActivity = Clock::now();
};

// curl calls this for each piece of the body. The sum is checked before the append, so the body
// never passes the limit: with maxBodyBytes at 100 and 90 bytes held, a piece of 10 is kept and
// one of 11 ends the transfer.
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

// curl calls this regularly, also while no bytes move, which is what lets a stalled transfer be
// cancelled or timed out. A non-zero answer makes curl abort.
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
        if (curl().easyGetinfo(state->handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK &&
            connectTime > 0) {
            // The wait for data starts once connected; the connect time-out covers what comes before.
            state->connected = true;
            state->lastActivity = now;
        }
    }
    // Bytes in both directions count, so a long upload is not taken for silence. With
    // idleTimeoutMs at 5000, a sum that stays at 2000 for more than 5 seconds ends the transfer.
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

} // namespace

HttpTransfer::Result HttpTransfer::perform(const Options& options) {
    Result result;
    const Curl& api = curl();
    if (!api.library) {
        result.error = "no HTTP library: " + api.error;
        return result;
    }
    std::unique_ptr<CURL, EasyDeleter> handle(api.easyInit());
    if (!handle) {
        result.error = "could not start a transfer";
        return result;
    }
    CURL* easy = handle.get();
    TransferState state;
    state.options = &options;
    state.handle = easy;
    state.body = &result.body;

    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const std::string& line : options.headers) {
        // Append answers null on failure and leaves the old list intact, so headers still owns and
        // frees it on the early return.
        curl_slist* extended = api.slistAppend(headers.get(), line.c_str());
        if (!extended) {
            result.error = "could not build the headers";
            return result;
        }
        // Ownership is given up before the reset, because append answers the same head once the
        // list has an entry; a reset alone would free the list being kept.
        headers.release();
        headers.reset(extended);
    }

    api.easySetopt(easy, CURLOPT_URL, options.url.c_str());
    // Keeps curl from using signals for its time-outs, which would not suit transfers on several
    // threads.
    api.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    api.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    api.easySetopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Zero here selects curl's built-in connect time-out, whereas a zero total time-out below
    // means no limit.
    api.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   options.connectTimeoutMs > 0 ? options.connectTimeoutMs : 0L);
    api.easySetopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs > 0 ? options.totalTimeoutMs : 0L);
    api.easySetopt(easy, CURLOPT_WRITEFUNCTION, &writeBody);
    api.easySetopt(easy, CURLOPT_WRITEDATA, &state);
    // Progress calls are off by default; without this line onProgress would never run, and neither
    // cancelling nor the idle limit would work.
    api.easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    api.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
    api.easySetopt(easy, CURLOPT_XFERINFODATA, &state);
    if (headers) {
        api.easySetopt(easy, CURLOPT_HTTPHEADER, headers.get());
    }
    if (options.post) {
        api.easySetopt(easy, CURLOPT_POST, 1L);
        // curl keeps the pointer without copying, so options.body must stay unchanged until the
        // transfer ends. The explicit size lets the body contain zero bytes.
        api.easySetopt(easy, CURLOPT_POSTFIELDS, options.body.data());
        api.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
    } else if (!options.body.empty()) {
        // curl sends a body only with a POST; the method line is put back to GET.
        api.easySetopt(easy, CURLOPT_POSTFIELDS, options.body.data());
        api.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
        api.easySetopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
    } else {
        api.easySetopt(easy, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = api.easyPerform(easy);
    long status = 0;
    api.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = status;
    // This means that the exchange finished, not that the status is good: a 404 arrives here with
    // completed true, keeps its body and gets the error "HTTP status 404".
    if (code == CURLE_OK) {
        result.completed = true;
        if (!result.isSuccess()) {
            result.error = "HTTP status " + std::to_string(status);
        }
        return result;
    }
    // Pieces may have arrived before the failure; they are dropped so that a partial body is not
    // taken for an answer. The status code stays as received.
    result.body.clear();
    // The flags come first because curl itself reports only a generic abort or write error for a
    // stop made by a callback.
    if (state.cancelled) {
        result.error = "cancelled";
    } else if (state.idleTimedOut) {
        result.error = "no data for " + std::to_string(options.idleTimeoutMs) + " ms";
    } else if (state.tooLarge) {
        result.error = "answer longer than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else {
        // The buffer holds the more detailed text, but curl may leave it empty; the general text
        // for the code then stands in.
        result.error = errorBuffer[0] ? errorBuffer : api.easyStrerror(code);
    }
    return result;
}

} // namespace engine
