/*
 * Serves canned HTTP responses to tests from background threads. One thread accepts connections
 * and gives each its own thread, which reads a single request, looks up the handler by method and
 * path, writes the response and closes the socket. The route table is read without a lock, so
 * routes must be in place before the accept thread starts. Shutdown is cooperative: the waiting
 * loops poll in 20 ms slices and check a shared atomic flag between them.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::test {

// One parsed request, as a handler sees it. The path keeps its query string, although routing
// ignores it.
struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lowercase
    std::string body;

    // A missing header gives empty text, so callers can't tell it from one sent with an empty
    // value.
    std::string header(const std::string& lowercaseName) const {
        auto it = headers.find(lowercaseName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Filled in by the handler; left untouched it is a 200 with an empty body. Once `stream` is set,
// `body` is not sent.
struct HttpResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, the body is streamed instead: called until it returns false; `write` answers false
    // once the client has gone away.
    std::function<bool(const std::function<bool(std::string_view)>& write)> stream;
};

// A small HTTP/1.1 server on 127.0.0.1 and a port the system picks, one connection per request,
// for tests of web requests. Register handlers before start(); every request is counted.
class LoopbackServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    // The server's threads capture `this`, so the object must stay where it was built.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Registering the same method and path again replaces the earlier handler. The path must not
    // contain a query, since lookups drop everything from '?' on. Handlers run on connection
    // threads, possibly several at once.
    void handle(std::string method, std::string path, Handler handler) {
        routes_[{std::move(method), std::move(path)}] = std::move(handler);
    }

    void start() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server could not listen");
        // Binding to port 0 let the system choose, so the real port is known only from
        // getsockname.
        port_ = ntohs(address.sin_port);
        // Started last: by now the socket listens and `port_` is set, so url() works as soon as
        // start() returns.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    // Does nothing if the server never started or has already stopped, so the destructor may
    // follow an explicit call.
    void stop() {
        if (!acceptor_.joinable()) return;
        stopping_ = true;
        // The accept thread is joined before the connection list is taken; otherwise it could
        // still add a thread that nobody joins.
        acceptor_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            connections.swap(connections_);
        }
        for (auto& t : connections) t.join();
        ::close(listener_);
    }

    // Lets a long-running handler or stream notice the shutdown; stop() waits for it to return.
    bool stopping() const { return stopping_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

    // The address of a port on which nothing listens: bound once, then closed again.
    static std::string refusedUrl(const std::string& path) {
        // The socket is bound but never put into listening.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no free loopback port");
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

    // name=value pairs of a form body, '+' and %XX decoded.
    static std::map<std::string, std::string> decodeForm(std::string_view body) {
        std::map<std::string, std::string> out;
        size_t at = 0;
        while (at <= body.size() && !body.empty()) {
            // With no further '&', find gives npos and min cuts it to the body's end. For
            // "a=1&b=2" the pairs end at 3 and 7, then `at` becomes 8 and the loop stops.
            size_t end = std::min(body.find('&', at), body.size());
            std::string_view pair = body.substr(at, end - at);
            size_t eq = pair.find('=');
            // Splitting comes before decoding, so an encoded %26 or %3D stays part of its name or
            // value. A pair without '=' gets an empty value, and a repeated name keeps the last
            // one.
            out[decode(pair.substr(0, eq))] = eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1));
            at = end + 1;
        }
        return out;
    }

private:
    static sockaddr_in loopback(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    static std::string decode(std::string_view text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out.push_back(' ');
            } else if (text[i] == '%' && i + 2 < text.size()) {
                // In "a%20b" the digits "20" give 32, a space, and the index skips them to land on
                // 'b'. A '%' with fewer than two characters after it is copied as it stands.
                out.push_back(char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }

    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The short timeout brings the loop back to check `stopping_` even when no client
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    }

    // Reads until `done` says the request is complete; false when the client gave up first.
    bool readMore(int fd, std::string& in) {
        // One call appends at most one chunk, so callers loop until they have enough. It waits
        // about two seconds for data, in 100 slices, and also gives up on shutdown.
        for (int waited = 0; waited < 2000 && !stopping_; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buffer[4096];
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            in.append(buffer, size_t(n));
            return true;
        }
        return false;
    }

    static bool sendAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished
            // client into an error return instead of a SIGPIPE that would end the process.
            ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }

    void serve(int fd) {
        std::string in;
        size_t headerEnd;
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos)
            if (!readMore(fd, in)) return;
        HttpRequest request;
        // These views point into `in`, which a later readMore may reallocate; whatever is kept is
        // copied out before the body is read.
        std::string_view head(in.data(), headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        // "GET /a?x=1 HTTP/1.1" has its outer spaces at 3 and 10, giving the path "/a?x=1". A line
        // without two spaces closes the connection unanswered and uncounted.
        size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
        if (sp1 == std::string_view::npos || sp2 <= sp1) return;
        request.method = std::string(line.substr(0, sp1));
        request.path = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
        // `at` sits on the line break before each header, hence the +2.
        for (size_t at = lineEnd; at != std::string_view::npos && at < head.size();) {
            size_t next = head.find("\r\n", at + 2);
            std::string_view h =
                head.substr(at + 2, (next == std::string_view::npos ? head.size() : next) - at - 2);
            size_t colon = h.find(':');
            if (colon != std::string_view::npos) {
                std::string name(h.substr(0, colon));
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                std::string_view value = h.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
                request.headers[name] = std::string(value);
            }
            at = next;
        }
        const size_t length =
            request.header("content-length").empty() ? 0 : std::stoul(request.header("content-length"));
        // The 4 is the blank line's "\r\n\r\n"; body bytes that arrived along with the headers
        // already count.
        while (in.size() - headerEnd - 4 < length)
            if (!readMore(fd, in)) return;
        request.body = in.substr(headerEnd + 4, length);
        // Counted once fully read and before routing, so a 404 counts too.
        ++requests_;

        HttpResponse response;
        auto route = routes_.find({request.method, request.path.substr(0, request.path.find('?'))});
        if (route == routes_.end())
            response.status = 404;
        else
            route->second(request, response);

        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\nConnection: close\r\n";
        for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        // A stream's length is unknown in advance, so closing the connection marks its end.
        if (!response.stream) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        out += "\r\n";
        if (!response.stream) {
            sendAll(fd, out + response.body);
            return;
        }
        if (!sendAll(fd, out)) return;
        auto write = [fd](std::string_view bytes) { return sendAll(fd, bytes); };
        while (!stopping_ && response.stream(write)) {}
    }

    std::map<std::pair<std::string, std::string>, Handler> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    // Guards `connections_` only.
    std::mutex mutex_;
    // Finished threads stay here too, until stop() joins them.
    std::vector<std::thread> connections_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
};

}  // namespace engine::test
