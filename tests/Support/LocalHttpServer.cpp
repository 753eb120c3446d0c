/*
 * Runs a small HTTP server on loopback, with one thread accepting clients and one more thread per
 * connection. Each connection thread reads a single request, records it, copies the route set for
 * its path, then answers, waits, trickles or stays silent, and closes the socket. Routes, holds
 * and recorded requests are shared with the test's thread under one mutex. Shutdown reaches
 * blocked threads in two ways: closing the pipe's write end wakes those in poll, and the condition
 * variable wakes those waiting for a release.
 */
#include "Support/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

const char* reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// One send may take only part of the data, so this loops over the rest. MSG_NOSIGNAL turns a write
// to a departed client into an error instead of a SIGPIPE that would end the test process.
void writeAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t written = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(written);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("LocalHttpServer: no pipe");
    }
    _wakeRead = pipeEnds[0];
    _wakeWrite = pipeEnds[1];
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads the choice back below.
    address.sin_port = 0;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(_listener, 16) != 0) {
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof(address);
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because the loop uses the listener and the pipe at once.
    _acceptor = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the mutex keeps a held request from testing it, missing the
        // notification and then sleeping for good.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping.store(true);
    }
    _released.notify_all();
    // Closing the write end wakes every poll on the read end, for good.
    close(_wakeWrite);
    // The acceptor is joined first: it alone appends to _connections, so the list can't change
    // during the loop below.
    _acceptor.join();
    for (std::thread& connection : _connections) {
        connection.join();
    }
    // These close only after the joins, since the threads poll them until they end.
    close(_listener);
    close(_wakeRead);
}

void LocalHttpServer::answer(const std::string& path, int status, const std::string& body,
                             std::vector<std::string> extraHeaders) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Replaces any earlier route for the path; a request that has already copied its route keeps
    // the old one.
    _routes[path] = Route{false, status, body, std::move(extraHeaders), false};
}

void LocalHttpServer::neverAnswer(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = Route{true, 0, {}, {}, false};
}

void LocalHttpServer::trickle(const std::string& path, int intervalMs) {
    std::lock_guard<std::mutex> lock(_mutex);
    Route route;
    // At least 1, because serve() takes a trickleMs of 0 to mean an ordinary route.
    route.trickleMs = std::max(intervalMs, 1);
    _routes[path] = route;
}

void LocalHttpServer::holdAnswer(const std::string& path, int status, const std::string& body,
                                 std::vector<std::string> extraHeaders) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = Route{false, status, body, std::move(extraHeaders), true};
}

void LocalHttpServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Creates the entry if no request has come yet, so released can run ahead of arrived.
        ++_holds[path].released;
    }
    _released.notify_all();
}

int LocalHttpServer::getHeldCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _holds.find(path);
    // With 3 arrived and 1 released, 2 are held. A release ahead of its request gives -1, reported
    // as 0.
    return it == _holds.end() ? 0 : std::max(0, it->second.arrived - it->second.released);
}

std::string LocalHttpServer::urlFor(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::getRequests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

void LocalHttpServer::acceptLoop() {
    for (;;) {
        pollfd waits[2] = {{_listener, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Nothing is ever written to the pipe, so any event on it is the hang-up from the
        // destructor.
        if (_stopping.load() || (waits[1].revents != 0)) {
            return;
        }
        if (waits[0].revents & POLLIN) {
            int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                _connections.emplace_back([this, connection] { serve(connection); });
            }
        }
    }
}

void LocalHttpServer::serve(int connection) {
    std::string received;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    char chunk[4096];
    for (;;) {
        // The 4 is the blank line's "\r\n\r\n". With headerEnd at 60 and a body of 5, reading
        // stops at 69 bytes; without a Content-Length it stops after the headers.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + contentLength) {
            break;
        }
        pollfd waits[2] = {{connection, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 || waits[1].revents != 0) {
            close(connection);
            return;
        }
        ssize_t got = recv(connection, chunk, sizeof(chunk), 0);
        if (got <= 0 || received.size() > (1u << 20)) {
            close(connection);
            return;
        }
        received.append(chunk, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos) {
            // Searches everything received so far, so a terminator split across two reads is still
            // found.
            headerEnd = received.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                // The leading line break ties the match to the start of a header line, so a name
                // that merely ends in "content-length" doesn't match.
                const char* field = "\r\ncontent-length:";
                std::string lower = received.substr(0, headerEnd);
                for (char& c : lower) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                std::size_t at = lower.find(field);
                if (at != std::string::npos) {
                    contentLength = std::strtoul(lower.c_str() + at + std::strlen(field), nullptr, 10);
                }
            }
        }
    }

    Request request;
    std::size_t firstSpace = received.find(' ');
    std::size_t secondSpace = received.find(' ', firstSpace + 1);
    request.method = received.substr(0, firstSpace);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a". A
    // query string stays part of the path and must be in the route's key too.
    request.path = received.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request.body = received.substr(headerEnd + 4, contentLength);
    Route route{false, 404, "not found", {}, false};
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Recorded before any hold, so a test can see a request that is still waiting.
        _requests.push_back(request);
        auto it = _routes.find(request.path);
        if (it != _routes.end()) {
            route = it->second;
        }
        if (route.held) {
            Hold& hold = _holds[request.path];
            // The first request gets ticket 0 and goes once released reaches 1, the second gets
            // ticket 1 and needs 2. The reference survives the wait because map insertions don't
            // move existing entries.
            const int ticket = hold.arrived++;
            _released.wait(lock, [&] { return _stopping.load() || hold.released > ticket; });
            if (_stopping.load()) {
                lock.unlock();
                close(connection);
                return;
            }
        }
    }
    if (route.silent) {
        pollfd wait = {_wakeRead, POLLIN, 0};
        while (poll(&wait, 1, -1) < 0 && errno == EINTR) {
        }
        close(connection);
        return;
    }
    if (route.trickleMs > 0) {
        writeAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n"
                             "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n\r\n");
        for (;;) {
            pollfd wait = {_wakeRead, POLLIN, 0};
            const int woken = poll(&wait, 1, route.trickleMs);
            // Zero means the interval passed and another byte is due; an interrupted poll also
            // goes on to send.
            if (woken != 0 && !(woken < 0 && errno == EINTR)) {
                break; // stopping
            }
            if (::send(connection, "x", 1, MSG_NOSIGNAL) != 1) {
                break; // the client went
            }
        }
        close(connection);
        return;
    }
    std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " " + reasonOf(route.status) + "\r\n";
    answer += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";
    for (const std::string& header : route.extraHeaders) {
        answer += header + "\r\n";
    }
    answer += "\r\n" + route.body;
    writeAll(connection, answer);
    close(connection);
}

} // namespace testing_support
