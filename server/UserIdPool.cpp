/*
 * Each id below next_ is either in use or in freed_, and the highest is never in freed_.
 */
#include "server/UserIdPool.h"

#include <limits>

namespace server {

std::optional<int> UserIdPool::acquire() {
    if (!freed_.empty()) {
        const int id = *freed_.begin();
        freed_.erase(freed_.begin());
        return id;
    }
    if (next_ == std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return next_++;
}

void UserIdPool::release(int id) {
    if (id < first || id >= next_) {
        return;
    }
    // With 1 to 4 handed out and 2 and 3 freed, releasing 4 takes next_ from 5 to 2.
    if (id == next_ - 1) {
        --next_;
        // Freed ids just below the top shrink the range instead.
        while (!freed_.empty() && *freed_.rbegin() == next_ - 1) {
            freed_.erase(std::prev(freed_.end()));
            --next_;
        }
        return;
    }
    freed_.insert(id);
}

} // namespace server
