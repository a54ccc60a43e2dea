// Drawing cost of the game's real screens, built from the shipped art
// library at 720x1280. Each reports its time per frame and its ratio to the
// 2 ms budget; an idle screen must draw no frame at all. A new screen is one
// more function here: load its art, show it, then drawFrames().
#include "ArtScene.h"
#include "orvex/views/GameView.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <optional>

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

// The island lobby as a player leaves it: the "tap to play" arrow beside the
// current marker swings back and forth without end, each frame a little.
void BM_IslandLobbyArrow(benchmark::State& state) {
    ArtScene scene;
    scene.load("assets/library/lobby");
    const auto zone =
        std::dynamic_pointer_cast<runtime::Container>(scene.load("assets/zones/zone0")->createRoot());
    scene.show(zone);
    scene.show(scene.create("ClipLobby"));
    const auto tip = std::dynamic_pointer_cast<runtime::Container>(zone->findPath("zone0_0.tipContainer"));
    if (!tip) {
        state.SkipWithError("the zone has no tipContainer");
        return;
    }
    const auto arrow = scene.create(tip->x() > 0 ? "TapToPlayArrowRight" : "TapToPlayArrowLeft");
    tip->addChild(arrow);
    runtime::TweenOptions swing;
    swing.repeat = -1;
    swing.yoyo = true;
    scene.runtime.tweens().to(arrow, 1, runtime::TweenProps().byX(20), swing);
    scene.settle(3000);
    scene.drawFrames(state, [] {});
}
BENCHMARK(BM_IslandLobbyArrow)->Unit(benchmark::kMillisecond);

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

// The real match screen in mid-match at the stage's size: the first zone's scene,
// both seats filled, a board part full, and the opponent laying a row of four
// that is captured and played back, over and over, so every frame changes.
void BM_MatchCapture(benchmark::State& state) {
    using orvex::GameStep;
    // The screen tells of every step it plays; the frames are measured, not the log.
    runtime::Log::setLevel(runtime::LogLevel::Warning);
    ArtScene scene;
    scene.load("assets/library/pieces");
    scene.load("assets/library/match");
    auto layer = std::make_shared<runtime::Container>();
    scene.runtime.stage().addChild(layer);
    orvex::GameView game(layer, std::nullopt, scene.runtime, scene.library);
    game.initGame();
    game.hiddePopups();
    game.removeBlackBackground();
    if (auto bg = game.partAs<runtime::Container>("bg")) {
        bg->addChild(scene.load("assets/skins/rioBeach")->createRoot());
    }
    game.setSkinPositions();
    for (int seat = 0; seat < 2; ++seat) {
        orvex::GameView::PlayerSeat player;
        player.info.name = seat == 0 ? "anaplayer" : "bobplayer";
        player.info.level = 3 + seat;
        game.USERS_PLAYING_LIST[static_cast<std::size_t>(seat)] = player;
    }
    game.updatePlayersInfo();
    game.MY_SEAT = 0;
    game.OTHER_SEAT = 1;
    game.STARTED_GAME = true;
    int round = 0;
    const auto turn = [&round] {
        GameStep step;
        step.playerTurn = 1;
        step.round = round++;
        return step;
    };
    // Columns 4 to 6 stand part full, from the bottom.
    const std::pair<int, int> standing[] = {{4, 0}, {4, 1}, {4, 0}, {5, 1}, {5, 1}, {6, 0}, {6, 1}, {6, 0}};
    for (const auto& [column, seat] : standing) {
        GameStep drop;
        drop.c = column;
        drop.p = seat;
        game.nextStep("turn", turn());
        game.nextStep("drop", drop);
    }
    scene.settle(8000);
    orvex::StepScore score;
    score.player = 1;
    score.zib = 4;
    score.total = 40;
    score.points = 40;
    score.lines = {
        {orvex::ScoreCell{0, 0}, orvex::ScoreCell{0, 1}, orvex::ScoreCell{0, 2}, orvex::ScoreCell{0, 3}}};
    const auto layRowAndCapture = [&] {
        for (int column = 0; column < 4; ++column) {
            GameStep drop;
            drop.c = column;
            drop.p = 1;
            game.nextStep("turn", turn());
            game.nextStep("drop", drop);
        }
        GameStep scores;
        scores.scores = {score};
        game.nextStep("scores", scores);
    };
    scene.drawFrames(state, [&] {
        if (game.queue().steps().empty()) {
            layRowAndCapture();
        }
    });
}
BENCHMARK(BM_MatchCapture)->Unit(benchmark::kMillisecond);

// A special in flight: the wind's fan blows beside the board and every piece slides sideways each frame.
void BM_WindMovesEveryPiece(benchmark::State& state) {
    ArtScene scene;
    scene.load("assets/library/pieces");
    scene.show(scene.load("assets/skins/city")->createRoot());
    const auto board = scene.board();
    auto fan = scene.load("assets/collections/items/wind")->createClass("wind");
    fan->setPosition(-40, 300);
    board->addChild(fan);
    scene.settle();
    double step = 0;
    scene.drawFrames(state, [&] {
        step = step >= 20 ? 0 : step + 2;
        for (const auto& piece : board->children()) {
            if (piece != fan) {
                piece->setX(piece->x() + (step == 0 ? -20 : 2));
            }
        }
    });
}
BENCHMARK(BM_WindMovesEveryPiece)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
