#include "server/PasswordHasher.h"

#include "server/Log.h"

#include <algorithm>
#include <asio/post.hpp>
#include <sodium.h>
#include <stdexcept>
#include <thread>

namespace server {

namespace {

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

// Passwords do not linger in freed memory.
void wipe(std::string& secret) {
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
}

} // namespace

PasswordHasher::Cost PasswordHasher::Cost::standard() {
    return {2, std::size_t{19} << 20};
}

PasswordHasher::Cost PasswordHasher::Cost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHasher::Cost PasswordHasher::Cost::minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

unsigned PasswordHasher::cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

PasswordHasher::PasswordHasher(asio::io_context& io, Cost cost, unsigned threads)
    : io_(io)
    , cost_(cost) {
    ensureSodium();
    if (threads > 0) {
        pool_.emplace(threads);
    }
}

PasswordHasher::~PasswordHasher() {
    if (pool_) {
        pool_->stop();
        pool_->join();
    }
}

void PasswordHasher::run(const std::string& source, std::function<void()> work) {
    if (!pool_) {
        work();
        return;
    }
    {
        std::lock_guard lock(waitingMutex_);
        waiting_.push(source, std::move(work));
    }
    // Each free worker takes whichever job is fairest now, not this one.
    asio::post(*pool_, [this] {
        std::optional<std::function<void()>> next;
        {
            std::lock_guard lock(waitingMutex_);
            next = waiting_.pop();
        }
        if (next) {
            (*next)();
        }
    });
}

void PasswordHasher::hash(const std::string& source, std::string password,
                          std::function<void(std::optional<std::string>)> done) {
    run(source, [this, password = std::move(password), done = std::move(done)]() mutable {
        char out[crypto_pwhash_STRBYTES];
        std::optional<std::string> result;
        if (crypto_pwhash_str(out, password.data(), password.size(), cost_.opsLimit, cost_.memLimit) == 0) {
            result = std::string(out);
        } else {
            Log::error("PasswordHasher", "hash", "out of memory");
        }
        wipe(password);
        asio::post(io_, [done = std::move(done), result = std::move(result)]() { done(result); });
    });
}

void PasswordHasher::verify(const std::string& source, std::string storedHash, std::string password,
                            std::function<void(bool)> done) {
    run(source, [this, storedHash = std::move(storedHash), password = std::move(password),
                 done = std::move(done)]() mutable {
        bool match = false;
        if (!storedHash.empty() && storedHash.size() < crypto_pwhash_STRBYTES) {
            char stored[crypto_pwhash_STRBYTES] = {};
            storedHash.copy(stored, storedHash.size());
            match = crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
        }
        wipe(password);
        asio::post(io_, [done = std::move(done), match]() { done(match); });
    });
}

} // namespace server
