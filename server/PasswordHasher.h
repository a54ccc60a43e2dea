#pragma once

#include "server/net/FairQueue.h"

#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

class HashProcess;

// Argon2id hashing and verification on worker threads, so the network thread
// never waits on them; each worker hands its work to a helper process of its
// own (see HashProcess) unless told to hash in this process. Results come
// back as handlers posted to the network thread's io_context. With no worker
// threads the work runs inline on the caller's thread, and its answer is
// still posted: a test's logins then land at the same virtual time on every
// run. Waiting work is taken in turns by source (the client's address), so
// one flooding address delays the others by one hash each, not by its whole
// queue.
class PasswordHasher {
public:
    struct Cost {
        unsigned long long opsLimit;
        std::size_t memLimit;
        // The real server's cost: 19 MiB and 2 passes, the least that
        // current advice for Argon2id allows.
        static Cost standard();
        // libsodium's interactive cost (64 MiB, 2 passes): the old default.
        static Cost interactive();
        // The least the library allows: for tests and load runs.
        static Cost minimum();
    };

    // Workers as many as the machine has cores.
    static unsigned cores();

    // threads 0: inline, for tests. The helpers start here: best before the
    // caller has threads of its own, since each is a copy of this process.
    PasswordHasher(asio::io_context& io, Cost cost, unsigned threads, bool helperProcesses = true);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // done gets the encoded hash, or nothing when hashing failed (out of memory).
    void hash(const std::string& source, std::string password,
              std::function<void(std::optional<std::string>)> done);
    // done gets whether the password matches; a malformed stored hash does not.
    void verify(const std::string& source, std::string storedHash, std::string password,
                std::function<void(bool)> done);

    // The work itself, on the calling thread.
    static std::optional<std::string> hashNow(const std::string& password, Cost cost);
    static bool verifyNow(const std::string& storedHash, const std::string& password);

private:
    // Runs work on a worker, or at once without workers.
    void run(const std::string& source, std::function<void()> work);
    // A helper no other worker is using, or none when hashing in process.
    HashProcess* takeHelper();
    void giveBack(HashProcess* helper);

    asio::io_context& io_;
    Cost cost_;
    std::mutex waitingMutex_;
    net::FairQueue<std::function<void()>> waiting_;
    std::mutex helpersMutex_;
    std::vector<std::unique_ptr<HashProcess>> helpers_;
    std::vector<HashProcess*> idleHelpers_;
    std::optional<asio::thread_pool> pool_;
};

} // namespace server
