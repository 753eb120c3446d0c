/*
 * Runs requests on background threads through HttpTransfer::perform and hands the answers to the
 * main thread through the scheduler. send feeds a queue that a single worker drains, while
 * sendImmediate starts a thread per request; both paths meet in process. _mutex guards the queue,
 * the worker handle and the list of immediate threads, and _quit both ends the worker and cancels
 * running transfers. A request is retained when its job is made, and process drops that reference
 * once the response holds its own.
 */
#include "Engine/Platform/HttpClient.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpRequest.h"
#include "Engine/Platform/HttpResponse.h"
#include "Engine/Platform/HttpTransfer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scheduler.h"

namespace engine {

namespace {

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

HttpClient*& instanceSlot() {
    static HttpClient* instance = nullptr;
    return instance;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    HttpClient*& instance = instanceSlot();
    if (!instance) {
        instance = new HttpClient();
    }
    return instance;
}

void HttpClient::destroyInstance() {
    HttpClient* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        // The slot is emptied under the lock but the delete comes after it, because the destructor
        // joins threads and may wait; getInstance is not held up meanwhile and makes a new client.
        std::swap(instance, instanceSlot());
    }
    delete instance;
}

HttpClient::HttpClient() : _self(std::make_shared<std::atomic<HttpClient*>>(this)) {}

HttpClient::~HttpClient() {
    // Cleared before the joins, so a delivery function that runs later finds null and skips its
    // callback.
    _self->store(nullptr);
    {
        // Setting the flag under _mutex keeps it from falling between the worker's check of its
        // condition and its sleep, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(_mutex);
        _quit.store(true);
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
    for (ImmediateThread& immediate : _immediates) {
        immediate.thread.join();
    }
    // These jobs never reached process, so the reference taken in makeJob is dropped here.
    for (Job& job : _queue) {
        job.request->release();
    }
}

HttpClient::Job HttpClient::makeJob(HttpRequest* request) const {
    request->retain();
    return Job{request, _connectTimeoutSeconds.load(), _readTimeoutSeconds.load()};
}

void HttpClient::send(HttpRequest* request) {
    ENGINE_ASSERT(request != nullptr, "HttpClient::send needs a request");
    if (!request) {
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(makeJob(request));
    if (!_worker.joinable()) {
        _worker = std::thread([this] { runQueue(); });
    }
    _wake.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    ENGINE_ASSERT(request != nullptr, "HttpClient::sendImmediate needs a request");
    if (!request) {
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    reapFinishedImmediates();
    auto done = std::make_shared<std::atomic<bool>>(false);
    Job job = makeJob(request);
    _immediates.push_back(ImmediateThread{std::thread([this, job, done] {
                                              process(job);
                                              done->store(true);
                                          }),
                                          done});
}

// The caller holds _mutex. A set flag means process has returned, so the join waits only for the
// thread's last steps.
void HttpClient::reapFinishedImmediates() {
    for (auto it = _immediates.begin(); it != _immediates.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = _immediates.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::runQueue() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit.load() || !_queue.empty(); });
            if (_quit.load()) {
                // Jobs may still be queued at this point; the destructor releases them.
                return;
            }
            job = _queue.front();
            _queue.pop_front();
        }
        // Runs without the lock, so send can add jobs during a transfer.
        process(job);
    }
}

void HttpClient::process(const Job& job) {
    HttpRequest* request = job.request;
    HttpTransfer::Options options;
    options.url = request->getUrl();
    options.post = request->getRequestType() == HttpRequest::Type::Post;
    options.body = request->getRequestData();
    options.headers = request->getHeaders();
    options.maxBodyBytes = request->getMaxResponseBytes();
    // Seconds become milliseconds: the default of 30 gives 30000.
    options.connectTimeoutMs = static_cast<long>(job.connectTimeoutSeconds) * 1000;
    options.totalTimeoutMs = static_cast<long>(job.readTimeoutSeconds) * 1000;
    // The pointer stays valid because the destructor joins the threads before _quit goes away.
    options.cancel = &_quit;
    HttpTransfer::Result result = HttpTransfer::perform(options);

    auto* response = new HttpResponse(request);
    request->release(); // the response holds it now
    response->setSucceed(result.isSuccess());
    response->setResponseCode(result.statusCode);
    response->getMutableResponseData() = std::move(result.body);
    response->setErrorBuffer(result.error);

    std::shared_ptr<std::atomic<HttpClient*>> self = _self;
    Director::getInstance()->getScheduler()->performFunctionInMainThread([self, response] {
        HttpClient* client = self->load();
        HttpRequest* answered = response->getHttpRequest();
        if (!client) {
            log("HttpClient: the response to %s came after the client was destroyed",
                answered->getUrl().c_str());
        } else if (const HttpResponseCallback& callback = answered->getResponseCallback()) {
            callback(client, response);
        }
        response->release();
    });
}

} // namespace engine
