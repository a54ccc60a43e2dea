// Drawing cost of the game's real screens, built from the shipped art
// library at 720x1280. Each reports its time per frame and its ratio to the
// 2 ms budget; an idle screen must draw no frame at all. A new screen is one
// more function here: load its art, show it, then drawFrames().
#include "ArtScene.h"

#include <benchmark/benchmark.h>

namespace {

using bench::ArtScene;

// The island lobby at rest: the zone's scene under the lobby's frame.
void BM_IslandLobbyIdle(benchmark::State& state) {
    ArtScene scene;
    scene.load("assets/library/lobby");
    scene.show(scene.load("assets/zones/zone0")->createRoot());
    scene.show(scene.create("ClipLobby"));
    scene.settle(3000);
    scene.drawFrames(state, [] {});
}
BENCHMARK(BM_IslandLobbyIdle)->Unit(benchmark::kMillisecond);

// A match board: the skin's backdrop and 49 real pieces, the board moved by
// one pixel each frame.
void BM_BoardMove(benchmark::State& state) {
    ArtScene scene;
    scene.load("assets/library/pieces");
    scene.show(scene.load("assets/skins/city")->createRoot());
    const auto board = scene.board();
    scene.settle();
    double nudge = 0;
    scene.drawFrames(state, [&] {
        nudge = nudge == 0 ? 1 : 0;
        board->setX(29 + nudge);
    });
}
BENCHMARK(BM_BoardMove)->Unit(benchmark::kMillisecond);

// The worst frame: every piece changes its tint.
void BM_AllPiecesTinted(benchmark::State& state) {
    ArtScene scene;
    scene.load("assets/library/pieces");
    scene.show(scene.load("assets/skins/city")->createRoot());
    const auto board = scene.board();
    scene.settle();
    double amount = 0;
    scene.drawFrames(state, [&] {
        amount = amount == 0 ? 0.3 : 0;
        for (const auto& piece : board->children()) {
            piece->setTint(0xFFFFFF, amount);
        }
    });
}
BENCHMARK(BM_AllPiecesTinted)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
