#include "netclient/Connection.h"

#include "runtime/core/Log.h"

#include <chrono>

namespace netclient {

namespace {
constexpr std::string_view logClass = "Connection";
}

Connection::Connection()
    : socket_(io_)
    , resolver_(io_) {}

Connection::~Connection() {
    close();
}

bool Connection::open(const std::string& host, std::uint16_t port) {
    if (state_ != State::Idle) {
        runtime::Log::warn(logClass, "open", "already connecting or connected, kept");
        return false;
    }
    reader_ = FrameReader();
    outbox_.clear();
    writing_ = false;
    const std::uint64_t attempt = ++attempt_;
    std::error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (!error) {
        connectTo({address, port}, attempt);
        return true;
    }
    state_ = State::Resolving;
    resolver_.async_resolve(
        host, std::to_string(port),
        [this, attempt](const std::error_code& e, asio::ip::tcp::resolver::results_type r) {
            if (!current(attempt)) {
                return;
            }
            if (e) {
                state_ = State::Idle;
                happenings_.push_back(Opened{false, "cannot resolve host: " + e.message()});
                return;
            }
            connectToAny(std::move(r), attempt);
        });
    return true;
}

void Connection::connectTo(const asio::ip::tcp::endpoint& endpoint, std::uint64_t attempt) {
    state_ = State::Connecting;
    socket_.async_connect(endpoint, [this, attempt](const std::error_code& e) {
        if (current(attempt)) {
            onOpened(e);
        }
    });
}

void Connection::connectToAny(asio::ip::tcp::resolver::results_type endpoints, std::uint64_t attempt) {
    state_ = State::Connecting;
    asio::async_connect(socket_, endpoints, [this, attempt](const std::error_code& e, const auto&) {
        if (current(attempt)) {
            onOpened(e);
        }
    });
}

void Connection::onOpened(const std::error_code& error) {
    if (error) {
        std::error_code ignored;
        socket_.close(ignored);
        state_ = State::Idle;
        happenings_.push_back(Opened{false, error.message()});
        return;
    }
    std::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    state_ = State::Open;
    happenings_.push_back(Opened{true, {}});
    readMore();
    writeNext();
}

void Connection::readMore() {
    const std::uint64_t attempt = attempt_;
    socket_.async_read_some(asio::buffer(readBuffer_),
                            [this, attempt](const std::error_code& e, std::size_t n) {
                                if (!current(attempt)) {
                                    return;
                                }
                                if (e) {
                                    lose(e == asio::error::eof ? "closed by the server" : e.message());
                                    return;
                                }
                                reader_.feed(std::span(readBuffer_.data(), n));
                                while (auto frame = reader_.next()) {
                                    happenings_.push_back(Received{std::move(*frame)});
                                }
                                if (reader_.failed()) {
                                    runtime::Log::warn(logClass, "receive", "closing: " + reader_.reason());
                                    lose(reader_.reason());
                                    return;
                                }
                                readMore();
                            });
}

bool Connection::send(std::vector<std::uint8_t> frame) {
    if (state_ != State::Open) {
        return false;
    }
    outbox_.push_back(std::move(frame));
    writeNext();
    return true;
}

void Connection::writeNext() {
    if (writing_ || outbox_.empty() || state_ != State::Open) {
        return;
    }
    writing_ = true;
    const std::uint64_t attempt = attempt_;
    asio::async_write(socket_, asio::buffer(outbox_.front()),
                      [this, attempt](const std::error_code& e, std::size_t) {
                          if (!current(attempt)) {
                              return;
                          }
                          writing_ = false;
                          if (e) {
                              lose(e.message());
                              return;
                          }
                          outbox_.pop_front();
                          writeNext();
                      });
}

void Connection::lose(const std::string& reason) {
    std::error_code ignored;
    socket_.close(ignored);
    state_ = State::Idle;
    ++attempt_;
    outbox_.clear();
    writing_ = false;
    happenings_.push_back(Lost{reason});
}

void Connection::close() {
    ++attempt_;
    std::error_code ignored;
    resolver_.cancel();
    socket_.close(ignored);
    state_ = State::Idle;
    outbox_.clear();
    writing_ = false;
    happenings_.clear();
}

std::vector<Connection::Happening> Connection::poll(int waitMs) {
    io_.restart();
    if (waitMs > 0 && state_ != State::Idle) {
        io_.run_one_for(std::chrono::milliseconds(waitMs));
    }
    io_.poll();
    std::vector<Happening> out;
    out.swap(happenings_);
    return out;
}

} // namespace netclient
