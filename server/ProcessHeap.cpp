/*
 * Passes process-wide heap settings to glibc's mallopt.
 */
#include "server/ProcessHeap.h"

#include <malloc.h>

namespace server {

namespace {

// glibc's parameters take ints.
constexpr int trimNever = 1 << 30;
constexpr int growBy = 64 << 20;
constexpr int mapOwnAbove = 64 << 20;

} // namespace

void ProcessHeap::keepForNetworkThread() {
    mallopt(M_TRIM_THRESHOLD, trimNever);
    // Each time the heap grows, it asks for this much extra.
    mallopt(M_TOP_PAD, growBy);
    mallopt(M_MMAP_THRESHOLD, mapOwnAbove);
}

} // namespace server
