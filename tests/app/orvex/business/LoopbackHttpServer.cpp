/*
 * Serves canned HTTP answers to code under test from a single thread, without ever blocking. Each
 * poll() accepts the waiting connections, lets serve() read what has come on each, and drops those
 * that were answered. A request may arrive over several polls, so its bytes are gathered per
 * connection until the headers are complete.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace orvex::test {

// The port is left at 0, so the system picks a free one, and getsockname reads back which.
LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("loopback http server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    for (const auto& connection : connections_) {
        ::close(connection.fd);
    }
    ::close(listener_);
}

std::string LoopbackHttpServer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::poll() {
    // The listener does not block: accept4 returns -1 as soon as nobody is waiting, which ends the
    // loop.
    for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
        connections_.push_back({fd, {}});
    }
    for (auto& connection : connections_) {
        serve(connection);
    }
    // serve() only marks an answered connection with -1; removing it there would upset the loop
    // above.
    std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
}

void LoopbackHttpServer::serve(Connection& connection) {
    char buffer[4096];
    for (ssize_t got; (got = ::read(connection.fd, buffer, sizeof(buffer))) > 0;) {
        connection.received.append(buffer, static_cast<std::size_t>(got));
    }
    // Without the blank line the headers are not complete; the bytes stay for the next poll.
    if (connection.received.find("\r\n\r\n") == std::string::npos) {
        return;
    }
    // "GET <target> HTTP/1.1"
    const auto start = connection.received.find(' ') + 1;
    const auto target = connection.received.substr(start, connection.received.find(' ', start) - start);
    targets.push_back(target);
    // Answers are looked up by path alone: "/a?x=1" finds "/a". Without a "?" the whole target is
    // the path.
    const auto found = answers.find(target.substr(0, target.find('?')));
    const Answer answer = found != answers.end() ? found->second : Answer{404, ""};
    const auto reply = "HTTP/1.1 " + std::to_string(answer.status) +
                       " X\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
    [[maybe_unused]] const auto sent = ::write(connection.fd, reply.data(), reply.size());
    ::close(connection.fd);
    connection.fd = -1;
}

} // namespace orvex::test
