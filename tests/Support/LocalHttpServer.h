#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP/1.1 server on 127.0.0.1 for tests of the network code: each path answers with a
// chosen status and body, or accepts the connection and never answers. Unknown paths get 404.
class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void answer(const std::string& path, int status, const std::string& body,
                std::vector<std::string> extraHeaders = {});
    // Reads the request, then holds the connection open without a word until the server stops.
    void neverAnswer(const std::string& path);
    // Answers 200 with a long body that never ends: one byte every `intervalMs`, until the client goes or
    // the server stops. Each byte resets a client's idle time-out; only a limit on the whole transfer ends
    // it.
    void trickle(const std::string& path, int intervalMs);
    // Like answer(), but each request on the path is recorded and then waits for a release(path): one
    // release lets one request answer, the earliest first. A release made before a request arrives lets
    // that request answer at once.
    void holdAnswer(const std::string& path, int status, const std::string& body,
                    std::vector<std::string> extraHeaders = {});
    void release(const std::string& path);
    // Requests on the path that have arrived and wait for their release.
    int getHeldCount(const std::string& path) const;

    int getPort() const { return _port; }
    std::string urlFor(const std::string& path) const;
    std::vector<Request> getRequests() const;

private:
    struct Route {
        bool silent = false;
        int status = 200;
        std::string body;
        std::vector<std::string> extraHeaders;
        bool held = false;
        int trickleMs = 0;
    };
    // Tickets of the held requests of one path, in arrival order.
    struct Hold {
        int arrived = 0;
        int released = 0;
    };

    void acceptLoop();
    void serve(int connection);

    int _listener = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::map<std::string, Hold> _holds;
    std::condition_variable _released;
    std::vector<Request> _requests;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

} // namespace testing_support
