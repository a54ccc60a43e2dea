#pragma once

#include <memory>

namespace runtime {

struct ScheduledCall;

// Names one delayed call so it can be cancelled before it runs. An empty or
// spent handle cancels nothing.
class CallHandle {
public:
    CallHandle() = default;
    explicit CallHandle(std::weak_ptr<ScheduledCall> call)
        : call_(std::move(call)) {}

    void cancel();
    bool pending() const;

private:
    std::weak_ptr<ScheduledCall> call_;
};

} // namespace runtime
