/*
 * Runs one socket through resolving, connecting, an optional TLS handshake and framed traffic,
 * with asio handlers that run only inside poll() and the destructor. Handlers append their
 * outcomes to happenings_, and poll() hands that list over. Each started operation remembers the
 * value of attempt_ at its start, and its handler returns at once when close() or lose() has
 * raised the counter since. Received bytes go through reader_ to become objects, while outgoing
 * frames wait in outbox_ and are written one at a time.
 */
#include "netclient/Connection.h"

#include "runtime/core/Log.h"

#include <chrono>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace netclient {

namespace {
constexpr std::string_view logClass = "Connection";
}

Connection::Connection()
    : socket_(io_)
    , resolver_(io_) {}

// close() raises attempt_ first, so the handlers run by the poll below see a stale number and
// return without touching the connection's state. They also hold the last references to the TLS
// stream, which wraps socket_ and so has to go before it.
Connection::~Connection() {
    close();
    // Cancelled handlers still hold the TLS stream: let them end before the loop goes.
    io_.restart();
    io_.poll();
}

// Returns false only when a connection is already open or under way. True means that the outcome
// will come out of poll() as an Opened, even if the attempt has already failed.
bool Connection::open(const std::string& host, std::uint16_t port, const std::optional<Tls>& tls) {
    if (state_ != State::Idle) {
        runtime::Log::warn(logClass, "open", "already connecting or connected, kept");
        return false;
    }
    // A reader that has failed stays failed and may hold part of an old frame, so each attempt
    // begins with a new one.
    reader_ = FrameReader();
    outbox_.clear();
    writing_ = false;
    tls_.reset();
    refusal_.clear();
    // Handlers of earlier attempts are told apart by this number: if attempt 1 is closed, close()
    // makes it 2 and the next open 3, so a late handler carrying 1 is ignored.
    const std::uint64_t attempt = ++attempt_;
    // The state is still Idle here, so a failed preparation leaves the connection ready for
    // another open().
    if (tls && !prepareTls(*tls, host)) {
        happenings_.push_back(Opened{false, refusal_});
        return true;
    }
    std::error_code error;
    // A literal address needs no lookup and goes straight to connecting; a parse error just means
    // that host is a name to resolve.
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
            onConnected(e);
        }
    });
}

// Tries the resolved endpoints in turn until one accepts; onConnected() gets an error only when
// none did.
void Connection::connectToAny(asio::ip::tcp::resolver::results_type endpoints, std::uint64_t attempt) {
    state_ = State::Connecting;
    asio::async_connect(socket_, endpoints, [this, attempt](const std::error_code& e, const auto&) {
        if (current(attempt)) {
            onConnected(e);
        }
    });
}

// Has to run before connecting, because onConnected() decides by tls_ whether a handshake follows.
// The stream only refers to socket_, so the TCP connect still goes through the plain socket.
bool Connection::prepareTls(const Tls& tls, const std::string& host) {
    tlsContext_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    tlsContext_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1);
    SSL_CTX_set_min_proto_version(tlsContext_->native_handle(), TLS1_2_VERSION);
    std::error_code error;
    if (tls.caFile.empty()) {
        tlsContext_->set_default_verify_paths(error);
    } else {
        tlsContext_->load_verify_file(tls.caFile.string(), error);
    }
    if (error) {
        refusal_ = "cannot read the trusted certificates " +
                   (tls.caFile.empty() ? std::string("of the system") : tls.caFile.string()) + ": " +
                   error.message();
        runtime::Log::warn(logClass, "open", refusal_);
        return false;
    }
    tlsContext_->set_verify_mode(asio::ssl::verify_peer);
    tls_ = std::make_shared<TlsStream>(socket_, *tlsContext_);
    // The parse serves only to tell names from literal addresses, since the TLS server name
    // extension does not carry addresses.
    std::error_code notAnAddress;
    asio::ip::make_address(host, notAnAddress);
    if (notAnAddress) {
        // The server's name, so a server of many names shows the right certificate.
        SSL_set_tlsext_host_name(tls_->native_handle(), host.c_str());
    }
    checkServer(host);
    return true;
}

void Connection::checkServer(const std::string& host) {
    // OpenSSL calls this during the handshake for the certificates of the chain. The handshake
    // itself fails with a generic error, so the precise cause is put in refusal_ for onOpened() to
    // report.
    tls_->set_verify_callback([this, host, ofHost = asio::ssl::host_name_verification(host)](
                                  bool preverified, asio::ssl::verify_context& context) mutable {
        if (!preverified) {
            const int problem = X509_STORE_CTX_get_error(context.native_handle());
            refusal_ =
                std::string("the server's certificate is refused: ") + X509_verify_cert_error_string(problem);
            return false;
        }
        // The name check lets issuer certificates pass and compares host only with the server's
        // own certificate, at depth 0.
        if (!ofHost(true, context)) {
            refusal_ = "the server's certificate is refused: it is not made out to " + host;
            return false;
        }
        return true;
    });
}

// An error, or a connection without TLS, is settled at once. Otherwise the state stays Connecting
// during the handshake, so send() still refuses frames.
void Connection::onConnected(const std::error_code& error) {
    if (error || !tls_) {
        onOpened(error);
        return;
    }
    const std::uint64_t attempt = attempt_;
    tls_->async_handshake(asio::ssl::stream_base::client,
                          [this, attempt, keep = tls_](const std::error_code& e) {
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
        // refusal_ is cleared by open(), so when it is filled it explains this very attempt and
        // says more than the handshake's error.
        happenings_.push_back(Opened{false, refusal_.empty() ? error.message() : refusal_});
        return;
    }
    std::error_code ignored;
    // Sends small frames at once instead of letting the system gather them; a failure here costs
    // only latency, so it is ignored.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    state_ = State::Open;
    happenings_.push_back(Opened{true, {}});
    readMore();
    writeNext();
}

// Keeps one read pending at a time: onRead() starts the next only after it has consumed
// readBuffer_, which the next read overwrites.
void Connection::readMore() {
    const std::uint64_t attempt = attempt_;
    withStream([this, attempt](auto& stream) {
        stream.async_read_some(asio::buffer(readBuffer_),
                               [this, attempt, keep = tls_](const std::error_code& e, std::size_t n) {
                                   if (current(attempt)) {
                                       onRead(e, n);
                                   }
                               });
    });
}

void Connection::onRead(const std::error_code& error, std::size_t bytes) {
    if (error) {
        // A TLS server that closes without its closing notice ends the same way.
        const bool closed = error == asio::error::eof || error == asio::ssl::error::stream_truncated;
        lose(closed ? "closed by the server" : error.message());
        return;
    }
    reader_.feed(std::span(readBuffer_.data(), bytes));
    // One read may complete several frames or none. Whole frames ahead of a bad one are still
    // reported, before the Lost that follows.
    while (auto frame = reader_.next()) {
        happenings_.push_back(Received{std::move(*frame)});
    }
    if (reader_.failed()) {
        runtime::Log::warn(logClass, "receive", "closing: " + reader_.reason());
        lose(reader_.reason());
        return;
    }
    readMore();
}

bool Connection::send(std::vector<std::uint8_t> frame) {
    if (state_ != State::Open) {
        return false;
    }
    outbox_.push_back(std::move(frame));
    writeNext();
    return true;
}

// Writes must not overlap, or the bytes of two frames could mix on the stream. writing_ guards
// that, and each completed write starts the next. The frame stays at the front until it is
// written, and appending to a deque does not move it.
void Connection::writeNext() {
    if (writing_ || outbox_.empty() || state_ != State::Open) {
        return;
    }
    writing_ = true;
    const std::uint64_t attempt = attempt_;
    withStream([this, attempt](auto& stream) {
        asio::async_write(stream, asio::buffer(outbox_.front()),
                          [this, attempt, keep = tls_](const std::error_code& e, std::size_t) {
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
    });
}

// Ends a connection from within a handler. Unlike close(), it keeps the happenings gathered so far
// and adds Lost after them. Raising attempt_ silences the other pending operation, so a failed
// read and a failed write give one Lost, not two.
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
    // Dropping what poll() has not yet handed out, together with the raised attempt_, keeps the
    // old connection silent from here on.
    happenings_.clear();
    tls_.reset();
}

std::vector<Connection::Happening> Connection::poll(int waitMs) {
    // An io_context that has run out of work stays stopped until restarted, and would then run no
    // handlers.
    io_.restart();
    // Waits for at most one handler, then runs whatever else is ready without blocking. When Idle
    // there is nothing to wait for, so an opening that failed early is returned at once.
    if (waitMs > 0 && state_ != State::Idle) {
        io_.run_one_for(std::chrono::milliseconds(waitMs));
    }
    io_.poll();
    std::vector<Happening> out;
    out.swap(happenings_);
    return out;
}

} // namespace netclient
