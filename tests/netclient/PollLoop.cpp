/*
 * Polls the added parts in the order they were added, testing the condition before each round and
 * once after the last.
 */
#include "PollLoop.h"

namespace netclient {

void PollLoop::pollOnce() {
    for (runtime::Pollable* part : parts_) {
        part->poll();
    }
}

bool PollLoop::runUntil(const std::function<bool()>& done, int maxRounds) {
    for (int round = 0; round < maxRounds; ++round) {
        if (done()) {
            return true;
        }
        pollOnce();
    }
    return done();
}

} // namespace netclient
