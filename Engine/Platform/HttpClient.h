#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class HttpRequest;
class HttpResponse;

// The shared HTTP client. Transfers run on worker threads; each response reaches its request's
// callback on the main thread, through the director's main-thread queue.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Abandons the transfers in progress, stops the threads and deletes the client. Responses that
    // were not yet delivered are then dropped with a log line.
    static void destroyInstance();

    // Queued: one transfer at a time, in the order sent. The request is retained until delivered.
    void send(HttpRequest* request);
    // At once, on a thread of its own, bypassing the queue.
    void sendImmediate(HttpRequest* request);

    // Seconds; each request keeps the values in force when it was sent.
    void setTimeoutForConnect(int seconds) { _connectTimeoutSeconds.store(seconds); }
    int getTimeoutForConnect() const { return _connectTimeoutSeconds.load(); }
    // The longest time a whole transfer may take, in seconds.
    void setTimeoutForRead(int seconds) { _readTimeoutSeconds.store(seconds); }
    int getTimeoutForRead() const { return _readTimeoutSeconds.load(); }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job {
        HttpRequest* request = nullptr; // retained
        int connectTimeoutSeconds = 0;
        int readTimeoutSeconds = 0;
    };
    struct ImmediateThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    HttpClient();
    ~HttpClient();

    Job makeJob(HttpRequest* request) const;
    void runQueue();
    void process(const Job& job);
    void reapFinishedImmediates();

    std::atomic<int> _connectTimeoutSeconds{30};
    std::atomic<int> _readTimeoutSeconds{60};
    std::atomic<bool> _quit{false};
    // Shared with the functions waiting in the main-thread queue, which must not reach a deleted client.
    std::shared_ptr<std::atomic<HttpClient*>> _self;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::thread _worker;
    std::list<ImmediateThread> _immediates;
};

} // namespace engine
