/*
 * Serves a text console on the loopback address, one reply line per input line. Each accepted
 * socket goes to an AdminConnection, which reads a line, has AdminCommand parse it, runs the
 * port's executor and writes the reply before it reads again, so a connection has one command in
 * progress at a time. A pending handler holds the connection's shared pointer and so keeps it
 * alive. The executor is only borrowed from the AdminPort, which must outlive any connection
 * handler that still runs.
 */
#include "server/AdminPort.h"

#include "server/Log.h"

#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <istream>
#include <memory>

namespace server {

namespace {

// Long enough for any extension push an operator would type or script.
constexpr std::size_t maxLineBytes = 256 * 1024;

class AdminConnection : public std::enable_shared_from_this<AdminConnection> {
public:
    AdminConnection(asio::ip::tcp::socket socket, const AdminPort::Executor& executor)
        : socket_(std::move(socket))
        , executor_(executor)
        , input_(maxLineBytes) {}

    void read() {
        asio::async_read_until(socket_, input_, '\n',
                               [self = shared_from_this()](asio::error_code error, std::size_t) {
                                   if (error) {
                                       if (error != asio::error::eof) {
                                           Log::warn("AdminPort", "read", error.message());
                                       }
                                       // No new read is started, so the last shared pointer goes
                                       // and the socket closes with it. A line that fills the
                                       // buffer of 262144 bytes without a newline ends here too.
                                       return;
                                   }
                                   // One read may bring in several lines. getline takes the first
                                   // and leaves the rest in input_ for the next read.
                                   std::istream stream(&self->input_);
                                   std::string line;
                                   std::getline(stream, line);
                                   self->answer(line);
                               });
    }

private:
    void answer(const std::string& line) {
        std::string error;
        const auto command = AdminCommand::parse(line, error);
        if (!command) {
            Log::warn("AdminPort", "parse", error);
        }
        // The reply is a member because async_write does not copy the bytes; it must stay
        // unchanged until the handler runs, and the next read starts only there.
        reply_ = (command ? executor_(*command) : "error: " + error) + "\n";
        asio::async_write(socket_, asio::buffer(reply_),
                          [self = shared_from_this()](asio::error_code error, std::size_t) {
                              if (!error) {
                                  self->read();
                              }
                          });
    }

    asio::ip::tcp::socket socket_;
    const AdminPort::Executor& executor_;
    asio::streambuf input_;
    std::string reply_;
};

} // namespace

AdminPort::AdminPort(asio::io_context& io, std::uint16_t port, Executor executor)
    : acceptor_(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port))
    , executor_(std::move(executor))
    , port_(acceptor_.local_endpoint().port()) {
    accept();
}

void AdminPort::accept() {
    acceptor_.async_accept([this](asio::error_code error, asio::ip::tcp::socket socket) {
        if (error) {
            // An aborted accept means the acceptor was closed or cancelled, so the chain of
            // accepts ends here; after other errors it goes on.
            if (error != asio::error::operation_aborted) {
                Log::warn("AdminPort", "accept", error.message());
                accept();
            }
            return;
        }
        std::make_shared<AdminConnection>(std::move(socket), executor_)->read();
        accept();
    });
}

} // namespace server
