#include "server/HashProcess.h"

#include "server/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <sodium.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace server {

namespace {

// The helper's end of the channel, after every other descriptor it
// inherited is closed: it must not hold the server's sockets or files open.
constexpr int helperChannel = 3;
// A request larger than this is a broken channel, not a password.
constexpr std::uint32_t largestRequest = 1u << 24;
// Below the network thread: with every core hashing, it still gets one at
// once, and the hashing takes what is left (on a quiet machine, every other
// core). Measured on a busy machine (load 20-29), 500 logins while 100
// players ping: at 0, 6-8 s and ping p99 40-48 ms; at 10, 8-11 s and
// 11-12 ms; at 19, 10-14 s and 9-11 ms.
constexpr int helperNiceness = 10;
constexpr char opHash = 'h';
constexpr char opVerify = 'v';

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const auto n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const auto n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

template <typename T>
void append(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void appendText(std::string& out, const std::string& text) {
    append(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads fields back from a request, each checked against what is left.
class Fields {
public:
    explicit Fields(const std::string& bytes)
        : bytes_(bytes) {}

    template <typename T>
    bool take(T& value) {
        if (bytes_.size() - at_ < sizeof value) {
            return false;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool takeText(std::string& text) {
        std::uint32_t size = 0;
        if (!take(size) || bytes_.size() - at_ < size) {
            return false;
        }
        text.assign(bytes_, at_, size);
        at_ += size;
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

void wipe(std::string& secret) {
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
}

bool sendFramed(int fd, const std::string& body) {
    std::string frame;
    append(frame, static_cast<std::uint32_t>(body.size()));
    return writeAll(fd, frame.data(), frame.size()) && writeAll(fd, body.data(), body.size());
}

std::optional<std::string> readFramed(int fd) {
    std::uint32_t size = 0;
    if (!readAll(fd, reinterpret_cast<char*>(&size), sizeof size) || size > largestRequest) {
        return std::nullopt;
    }
    std::string body(size, '\0');
    if (!readAll(fd, body.data(), size)) {
        return std::nullopt;
    }
    return body;
}

// Sized once, so that no copy of the password is left behind in a freed buffer.
std::string requestOf(char op, PasswordHasher::Cost cost, const std::string& password,
                      const std::string& stored) {
    std::string request;
    request.reserve(1 + sizeof cost.opsLimit + sizeof cost.memLimit + 2 * sizeof(std::uint32_t) +
                    password.size() + stored.size());
    request += op;
    append(request, cost.opsLimit);
    append(request, cost.memLimit);
    appendText(request, password);
    appendText(request, stored);
    return request;
}

// One request's work in the helper: a status byte, then the text.
std::string answer(const std::string& request) {
    Fields fields(request);
    char op = 0;
    PasswordHasher::Cost cost{};
    std::string password;
    std::string stored;
    bool ok = fields.take(op) && fields.take(cost.opsLimit) && fields.take(cost.memLimit) &&
              fields.takeText(password) && fields.takeText(stored);
    std::string text;
    if (ok && op == opHash) {
        const auto hash = PasswordHasher::hashNow(password, cost);
        ok = hash.has_value();
        text = hash.value_or("");
    } else {
        ok = ok && op == opVerify && PasswordHasher::verifyNow(stored, password);
    }
    wipe(password);
    return std::string(1, ok ? '1' : '0') + text;
}

// The helper's whole life: answers requests until the server closes its end.
[[noreturn]] void serve(int channel, int serverEnd) {
    // A terminal's Ctrl-C reaches the whole process group; the server
    // decides when its helpers end, by closing their channels.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    ::prctl(PR_SET_NAME, "zibos-hash");
    ::setpriority(PRIO_PROCESS, 0, helperNiceness);
    ::close(serverEnd);
    if (channel != helperChannel) {
        ::dup2(channel, helperChannel);
    }
    ::close_range(helperChannel + 1, ~0u, 0);
    while (auto request = readFramed(helperChannel)) {
        const auto reply = answer(*request);
        wipe(*request);
        if (!sendFramed(helperChannel, reply)) {
            break;
        }
    }
    ::_exit(0);
}

} // namespace

HashProcess::HashProcess() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::system_error(errno, std::generic_category(), "hashing helper channel");
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        serve(ends[1], ends[0]);
    }
    ::close(ends[1]);
    if (pid_ < 0) {
        const int error = errno;
        ::close(ends[0]);
        throw std::system_error(error, std::generic_category(), "hashing helper");
    }
    channel_ = ends[0];
}

HashProcess::~HashProcess() {
    lost();
}

void HashProcess::lost() {
    if (channel_ < 0) {
        return;
    }
    // The helper ends once its channel closes.
    ::close(channel_);
    channel_ = -1;
    ::waitpid(pid_, nullptr, 0);
}

std::optional<std::pair<bool, std::string>> HashProcess::ask(std::string& request) {
    std::optional<std::string> reply;
    if (channel_ >= 0 && sendFramed(channel_, request)) {
        reply = readFramed(channel_);
    }
    wipe(request);
    if (!reply || reply->empty()) {
        if (channel_ >= 0) {
            Log::warn("HashProcess", "lost",
                      "helper " + std::to_string(pid_) + " is gone: hashing in process");
        }
        lost();
        return std::nullopt;
    }
    return std::pair((*reply)[0] == '1', reply->substr(1));
}

std::optional<std::string> HashProcess::hash(std::string password, PasswordHasher::Cost cost) {
    std::string request = requestOf(opHash, cost, password, "");
    const auto reply = ask(request);
    auto result = !reply         ? PasswordHasher::hashNow(password, cost)
                  : reply->first ? std::optional(reply->second)
                                 : std::nullopt;
    wipe(password);
    return result;
}

bool HashProcess::verify(const std::string& storedHash, std::string password) {
    std::string request = requestOf(opVerify, {}, password, storedHash);
    const auto reply = ask(request);
    const bool match = reply ? reply->first : PasswordHasher::verifyNow(storedHash, password);
    wipe(password);
    return match;
}

} // namespace server
