#pragma once

#include <deque>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace server::net {

// Work waiting for the hashing workers, taken in turns by source (an
// address): a source with a hundred jobs queued delays another source's one
// job by one job, not by a hundred. Within a source, first come first served.
// Not locked: the owner guards it.
template <typename Job>
class FairQueue {
public:
    void push(const std::string& source, Job job) {
        auto [it, fresh] = queues_.try_emplace(source);
        it->second.push_back(std::move(job));
        if (fresh) {
            turns_.push_back(source);
        }
        ++size_;
    }

    // The next source's oldest job; that source then waits for every other.
    std::optional<Job> pop() {
        if (turns_.empty()) {
            return std::nullopt;
        }
        const auto source = turns_.front();
        turns_.pop_front();
        auto it = queues_.find(source);
        Job job = std::move(it->second.front());
        it->second.pop_front();
        if (it->second.empty()) {
            queues_.erase(it);
        } else {
            turns_.push_back(source);
        }
        --size_;
        return job;
    }

    std::size_t size() const { return size_; }

private:
    std::map<std::string, std::deque<Job>> queues_;
    std::list<std::string> turns_;
    std::size_t size_ = 0;
};

} // namespace server::net
