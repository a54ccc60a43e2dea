/*
 * Queues password jobs, runs them on a thread pool and posts the answers to io_. hash() and
 * verify() wrap their work in a closure for run(), which files it under its source; a pool task
 * later takes a job, borrows a helper process if there is one, computes, wipes the password and
 * posts done. One mutex guards the waiting jobs and another the idle helpers, and neither is held
 * while hashing. The io_context must outlive this object and be running for answers to arrive.
 */
#include "server/PasswordHasher.h"

#include "server/HashProcess.h"
#include "server/Log.h"

#include <algorithm>
#include <asio/post.hpp>
#include <sodium.h>
#include <stdexcept>
#include <thread>

namespace server {

namespace {

// The static is set once, even with several threads calling. sodium_init gives 1 when the library
// was already set up, so only a negative result is a failure.
void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

// Passwords do not linger in freed memory.
void wipe(std::string& secret) {
    // sodium_memzero is not optimised away, as a plain memset just before the memory is freed
    // could be.
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
}

} // namespace

PasswordHasher::Cost PasswordHasher::Cost::standard() {
    // The limit is in bytes: 19 << 20 is 19,922,944.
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

PasswordHasher::PasswordHasher(asio::io_context& io, Cost cost, unsigned threads, bool helperProcesses)
    : io_(io)
    , cost_(cost) {
    ensureSodium();
    if (threads == 0) {
        return;
    }
    // One helper per worker, so a worker never waits for another's.
    for (unsigned i = 0; helperProcesses && i < threads; ++i) {
        helpers_.push_back(std::make_unique<HashProcess>());
        idleHelpers_.push_back(helpers_.back().get());
    }
    pool_.emplace(threads);
}

PasswordHasher::~PasswordHasher() {
    if (pool_) {
        // Jobs not yet started are dropped without calling done; join then waits for the running
        // ones, which still use this object's members.
        pool_->stop();
        pool_->join();
    }
}

std::optional<std::string> PasswordHasher::hashNow(const std::string& password, Cost cost) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), cost.opsLimit, cost.memLimit) != 0) {
        return std::nullopt;
    }
    return std::string(out);
}

bool PasswordHasher::verifyNow(const std::string& storedHash, const std::string& password) {
    // A longer string would leave no room for the terminating zero in the fixed buffer below.
    if (storedHash.empty() || storedHash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    char stored[crypto_pwhash_STRBYTES] = {};
    storedHash.copy(stored, storedHash.size());
    // Salt and cost are read from the stored string, so hashes made at another Cost still verify.
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

HashProcess* PasswordHasher::takeHelper() {
    std::lock_guard lock(helpersMutex_);
    if (idleHelpers_.empty()) {
        return nullptr;
    }
    auto* helper = idleHelpers_.back();
    idleHelpers_.pop_back();
    return helper;
}

void PasswordHasher::giveBack(HashProcess* helper) {
    if (helper != nullptr) {
        std::lock_guard lock(helpersMutex_);
        idleHelpers_.push_back(helper);
    }
}

void PasswordHasher::run(const std::string& source, std::function<void()> work) {
    if (!pool_) {
        work();
        return;
    }
    {
        // Queued before the post: a task that ran first would find nothing and leave this job
        // waiting.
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
        auto* helper = takeHelper();
        auto result = helper != nullptr ? helper->hash(password, cost_) : hashNow(password, cost_);
        giveBack(helper);
        if (!result) {
            Log::error("PasswordHasher", "hash", "out of memory");
        }
        wipe(password);
        // done runs on the thread that runs io_, not on this worker.
        asio::post(io_, [done = std::move(done), result = std::move(result)]() { done(result); });
    });
}

void PasswordHasher::verify(const std::string& source, std::string storedHash, std::string password,
                            std::function<void(bool)> done) {
    run(source, [this, storedHash = std::move(storedHash), password = std::move(password),
                 done = std::move(done)]() mutable {
        auto* helper = takeHelper();
        const bool match =
            helper != nullptr ? helper->verify(storedHash, password) : verifyNow(storedHash, password);
        giveBack(helper);
        wipe(password);
        asio::post(io_, [done = std::move(done), match]() { done(match); });
    });
}

} // namespace server
