/*
 * Serves canned replies over real sockets from one background thread, one connection at a time.
 * The constructor has the port open before it returns, so a test can connect at once. Each
 * request's target is recorded under a mutex for the test thread to read, and the destructor stops
 * and joins the thread before it closes the sockets.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace runtime::testing {

// A tiny HTTP/1.0 server on 127.0.0.1 for the client's tests: it answers
// each path from a table, and a path it does not know with 404. A path mapped
// to "hang" reads the request and never answers.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;
    };

    explicit LoopbackServer(std::map<std::string, Reply> replies)
        : replies_(std::move(replies)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces zero the port, which asks the system for a free one, and getsockname() then
        // reads back the number it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and port are set. Starting it in the initializer list
        // would let serve() run before stop_ and the mutex, declared below thread_, exist.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The thread has to end before the sockets are closed, since it uses listener_ and adds to
        // open_.
        stop_ = true;
        thread_.join();
        for (int fd : open_) {
            ::close(fd);
        }
        ::close(listener_);
    }

    std::uint16_t port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request targets received so far ("/path?query").
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

    // A port on which nothing listens.
    static std::uint16_t closedPort() {
        // The socket is bound only to obtain a free port number. It never listens and is closed
        // before the number is returned.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to stop_ even when no one connects, so the
            // destructor does not wait long.
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) {
                answer(fd);
            }
        }
    }

    void answer(int fd) {
        std::string request;
        char buffer[4096];
        // The headers may arrive in several pieces, so reading goes on until the blank line that
        // ends them.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd waiting{fd, POLLIN, 0};
            if (stop_ || ::poll(&waiting, 1, 20) < 0) {
                break;
            }
            if (waiting.revents == 0) {
                continue;
            }
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // For "GET /ok?v=3 HTTP/1.1" start is 4 and the target ends before the next space. With no
        // space at all, npos + 1 wraps to 0 and the whole text is taken.
        const auto start = request.find(' ') + 1;
        const std::string target = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mutex_);
            // Recorded before the reply is sent, so a test that has its response also finds the
            // target in the list.
            targets_.push_back(target);
        }
        const auto it = replies_.find(target.substr(0, target.find('?')));
        const Reply reply = it == replies_.end() ? Reply{404, "not here"} : it->second;
        if (reply.hang) {
            // Left open, so the client sees silence and not a closed connection. The destructor
            // closes it.
            open_.push_back(fd);
            return;
        }
        // MSG_NOSIGNAL below keeps a client that has already gone from raising SIGPIPE, which
        // would end the test process.
        const std::string response = "HTTP/1.0 " + std::to_string(reply.status) +
                                     " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                     "\r\n\r\n" + reply.body;
        ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(fd);
    }

    std::map<std::string, Reply> replies_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    // Used by the server thread and, after the join, by the destructor, so it needs no lock.
    std::vector<int> open_;
};

} // namespace runtime::testing
