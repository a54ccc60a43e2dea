#pragma once

#include <optional>
#include <set>

namespace server {

// Server user ids from 1 up, as many as there are users: they travel as
// integers. A freed id is handed out again, lowest first, so ids stay small.
class UserIdPool {
public:
    static constexpr int first = 1;

    std::optional<int> acquire();
    // Releasing an id that is not in use changes nothing.
    void release(int id);
    int inUse() const { return next_ - first - static_cast<int>(freed_.size()); }

private:
    int next_ = first;
    std::set<int> freed_;
};

} // namespace server
