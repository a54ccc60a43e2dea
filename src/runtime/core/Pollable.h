#pragma once

namespace runtime {

// Anything that waits on the outside world (sockets, HTTP, audio) is polled
// once per tick on the app's one thread and queues its events from there, so
// no callback ever runs inside the call that started the work.
class Pollable {
public:
    virtual ~Pollable() = default;
    virtual void poll() = 0;
};

} // namespace runtime
