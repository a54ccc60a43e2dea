#include "server/UserIdPool.h"

namespace server {

std::optional<int> UserIdPool::acquire() {
    for (int id = first; id <= last; ++id) {
        if (!used_.test(static_cast<std::size_t>(id))) {
            used_.set(static_cast<std::size_t>(id));
            return id;
        }
    }
    return std::nullopt;
}

void UserIdPool::release(int id) {
    if (id >= first && id <= last) {
        used_.reset(static_cast<std::size_t>(id));
    }
}

} // namespace server
