#pragma once

namespace server {

// How the server's process keeps its heap. Every password hash maps and
// unmaps its own 19 MiB, and the kernel changes a process's memory map one
// change at a time: while the hashing workers do that hundreds of times a
// second, a network thread that grows or trims the heap, or maps a large
// block of its own, waits in line behind them, and every ping stalls with
// it. A heap that grows in large steps, hands nothing back and serves large
// blocks itself lets the network thread run without changing the map.
// Hashing helpers (HashProcess) take the hashes' maps out of this process;
// this still holds when the workers hash in it, and costs nothing otherwise.
class ProcessHeap {
public:
    // Once at start-up, before the threads start.
    static void keepForNetworkThread();
};

} // namespace server
