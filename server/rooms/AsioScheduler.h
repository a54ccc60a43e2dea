#pragma once

#include "server/match/Scheduler.h"

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <map>
#include <memory>

namespace server {

// The match's timers as steady timers on the server's loop.
class AsioScheduler : public match::Scheduler {
public:
    explicit AsioScheduler(asio::io_context& io);
    ~AsioScheduler() override;

    match::TimerId after(std::int64_t delayMs, std::function<void()> fn) override;
    void cancel(match::TimerId id) override;

private:
    asio::io_context& io_;
    match::TimerId nextId_ = 1;
    std::map<match::TimerId, std::unique_ptr<asio::steady_timer>> timers_;
};

} // namespace server
