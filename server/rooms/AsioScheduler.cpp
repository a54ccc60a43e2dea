#include "server/rooms/AsioScheduler.h"

#include <chrono>

namespace server {

AsioScheduler::AsioScheduler(asio::io_context& io)
    : io_(io) {}

AsioScheduler::~AsioScheduler() {
    for (auto& [id, timer] : timers_) {
        timer->cancel();
    }
}

match::TimerId AsioScheduler::after(std::int64_t delayMs, std::function<void()> fn) {
    const auto id = nextId_++;
    auto timer = std::make_unique<asio::steady_timer>(io_, std::chrono::milliseconds(delayMs));
    timer->async_wait([this, id, fn = std::move(fn)](asio::error_code error) {
        // A timer that expired just before its cancel still has its handler
        // queued: the missing entry tells it apart.
        if (error || timers_.erase(id) == 0) {
            return;
        }
        fn();
    });
    timers_.emplace(id, std::move(timer));
    return id;
}

void AsioScheduler::cancel(match::TimerId id) {
    const auto it = timers_.find(id);
    if (it != timers_.end()) {
        it->second->cancel();
        timers_.erase(it);
    }
}

} // namespace server
