#pragma once

#include "render/Renderer.h"
#include "runtime/art/ArtFile.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A screen built from the shipped art library on a 720x1280 stage, on the
// virtual clock, drawn by the renderer as a host would draw it. A benchmark
// of a new screen loads the files it needs, puts their classes on the stage
// and measures frames with drawFrames().
class ArtScene {
public:
    static constexpr int width = 720;
    static constexpr int height = 1280;
    // The art is laid out for a 450-wide stage.
    static constexpr double scale = width / 450.0;
    // The drawing budget of one frame, in milliseconds.
    static constexpr double budgetMs = 2.0;

    ArtScene();
    ArtScene(const ArtScene&) = delete;
    ArtScene& operator=(const ArtScene&) = delete;

    // Adds a file of the art library ("assets/library/pieces"); aborts the
    // benchmark run when it cannot be read.
    std::shared_ptr<runtime::ArtFile> load(const std::string& address);
    std::shared_ptr<runtime::Node> create(const std::string& className) { return library.create(className); }
    // Puts a node on the stage, scaled from the art's layout to the stage.
    void show(const std::shared_ptr<runtime::Node>& node);
    // A 7x7 board of real pieces in the two seat colours, on the stage.
    std::shared_ptr<runtime::Container> board();

    // Draws once so kept layers exist, as a running screen has them.
    void settle(std::int64_t ms = 0);
    // Each iteration runs change() (may be empty), one frame of app time and
    // a draw when something changed; reports the frames drawn and the time
    // per frame against the budget.
    template <class Change>
    void drawFrames(benchmark::State& state, Change change) {
        const auto before = renderer.framesDrawn();
        const auto nodesBefore = renderer.nodesDrawn();
        for (auto _ : state) {
            change();
            runtime.advance(frameMs());
            benchmark::DoNotOptimize(renderer.drawIfChanged(runtime.stage()));
        }
        report(state, renderer.framesDrawn() - before, renderer.nodesDrawn() - nodesBefore);
    }

    runtime::Runtime runtime{runtime::Runtime::Settings{30, width, height}};
    runtime::ArtLibrary library;
    render::Renderer renderer{width, height};

private:
    std::int64_t frameMs() const { return 1000 / runtime.framesPerSecond(); }
    void report(benchmark::State& state, std::uint64_t framesDrawn, std::uint64_t nodesDrawn) const;

    std::vector<std::shared_ptr<runtime::ArtFile>> files_;
};

} // namespace bench
