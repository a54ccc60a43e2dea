#include "runtime/core/Log.h"

int main() {
    runtime::Log::info("main", "start", "no host yet");
    return 0;
}
