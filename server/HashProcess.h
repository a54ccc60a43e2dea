#pragma once

#include "server/PasswordHasher.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace server {

// A helper process that hashes and verifies passwords for one hashing
// worker at a time. Every Argon2id call maps and unmaps its own memory;
// when many threads of one process do that at once, each map change waits
// for the others' (and the network thread's page faults wait too), so 15
// threads hash barely faster than 3. A helper has a memory map of its own
// that nobody else waits on. Should the helper be gone, the work is done
// in this process instead, so an answer always comes.
class HashProcess {
public:
    // Starts the helper; throws std::system_error when it cannot.
    HashProcess();
    ~HashProcess();
    HashProcess(const HashProcess&) = delete;
    HashProcess& operator=(const HashProcess&) = delete;

    // As PasswordHasher::hashNow and verifyNow. One caller at a time.
    std::optional<std::string> hash(std::string password, PasswordHasher::Cost cost);
    bool verify(const std::string& storedHash, std::string password);

    pid_t pid() const { return pid_; }

private:
    // The helper's status byte and text, or nothing when it is gone.
    std::optional<std::pair<bool, std::string>> ask(std::string& request);
    void lost();

    int channel_ = -1;
    pid_t pid_ = -1;
};

} // namespace server
