#pragma once

#include "server/Database.h"

#include <cstdint>
#include <vector>

namespace server {

// Friendships between accounts. A friendship is mutual and immediate: both
// sides are written at once and removed at once.
class FriendStore {
public:
    explicit FriendStore(Database& db);

    // False when they already are friends (or a write failed).
    bool add(std::int64_t account, std::int64_t other);
    // False when they were not friends.
    bool remove(std::int64_t account, std::int64_t other);
    bool areFriends(std::int64_t account, std::int64_t other);
    // In the order the friendships were made.
    std::vector<std::int64_t> friendsOf(std::int64_t account);

private:
    Database& db_;
};

} // namespace server
