#include "runtime/core/EventType.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Timer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace runtime {
namespace {

// One frame with 10,000 live timers (a spread of periods, so some fire every
// frame) and 1,000 running tweens: the cost the app pays per tick at its busiest.
void BM_TickWithTimersAndTweens(benchmark::State& state) {
    const auto timerCount = static_cast<int>(state.range(0));
    const auto tweenCount = static_cast<int>(state.range(1));
    Runtime runtime;
    std::vector<std::unique_ptr<Timer>> timers;
    std::int64_t fired = 0;
    for (int i = 0; i < timerCount; ++i) {
        auto timer = std::make_unique<Timer>(runtime.scheduler(), 100 + (i % 5000), 0);
        timer->addListener(EventType::timer, [&fired](Event&) { ++fired; });
        timer->start();
        timers.push_back(std::move(timer));
    }
    TweenOptions forever;
    forever.repeat = -1;
    forever.yoyo = true;
    for (int i = 0; i < tweenCount; ++i) {
        auto node = std::make_shared<Node>();
        runtime.stage().addChild(node);
        runtime.tweens().to(node, 1.0 + (i % 7) * 0.1, TweenProps().x(300).alpha(0.2), forever);
    }
    for (auto _ : state) {
        runtime.advance(1000 / runtime.framesPerSecond() + 1);
    }
    state.counters["timersFired"] =
        benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickWithTimersAndTweens)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace runtime
