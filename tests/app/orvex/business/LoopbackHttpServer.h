#pragma once

#include "runtime/core/Pollable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvex::test {

// A plain-http server on an ephemeral loopback port, served from the loop it
// is added to: each connection gets the canned answer of its path and is closed.
class LoopbackHttpServer : public runtime::Pollable {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string base() const;
    void poll() override;

    // Paths without a canned answer get 404.
    std::map<std::string, Answer> answers;
    // The request targets received, path and query as sent.
    std::vector<std::string> targets;

private:
    struct Connection {
        int fd;
        std::string received;
    };
    void serve(Connection& connection);

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::vector<Connection> connections_;
};

} // namespace orvex::test
