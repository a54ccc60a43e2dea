// Drawing cost of the busiest screen: a full match board at 720x1280.
#include "render/Renderer.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <benchmark/benchmark.h>
#include <numbers>

namespace {

constexpr int stageWidth = 720;
constexpr int stageHeight = 1280;
// One frame at 60 frames a second.
constexpr double frameBudgetMs = 16.7;

// The line style is set before the circle is drawn, as it applies to what follows; with the
// default width of 0 the circle has no outline.
std::shared_ptr<runtime::Shape> circle(double x, double y, double r, std::uint32_t rgb, double line = 0) {
    auto shape = std::make_shared<runtime::Shape>();
    if (line > 0) {
        shape->lineStyle(line, 0x1B3A6B);
    }
    shape->beginFill(rgb);
    shape->drawCircle(x, y, r);
    shape->endFill();
    return shape;
}

// A zib: body, two eyes with pupils and a smile, bevelled as a piece face is.
std::shared_ptr<runtime::Container> piece(double x, double y, std::uint32_t seatColour) {
    auto zib = std::make_shared<runtime::Container>();
    zib->addChild(circle(0, 0, 38, seatColour, 4));
    zib->addChild(circle(-13, -8, 9, 0xFFFFFF, 2));
    zib->addChild(circle(13, -8, 9, 0xFFFFFF, 2));
    zib->addChild(circle(-11, -6, 4, 0x1B3A6B));
    zib->addChild(circle(15, -6, 4, 0x1B3A6B));
    auto smile = std::make_shared<runtime::Shape>();
    smile->lineStyle(3, 0x1B3A6B);
    smile->moveTo(-12, 10);
    smile->curveTo(0, 22, 12, 10);
    zib->addChild(smile);
    runtime::BevelFilter bevel;
    bevel.distance = 5;
    bevel.highlightAlpha = 0.3;
    bevel.shadowAlpha = 0.3;
    bevel.blurX = bevel.blurY = 5;
    bevel.strength = 5;
    // The filter sits on the container, so the bevel is worked out for the zib as a whole and not
    // for each of its six shapes.
    zib->setFilters({bevel});
    zib->setPosition(x, y);
    return zib;
}

// Titles and scores differ in font, weight, size and outline, so the board exercises two text
// styles.
std::shared_ptr<runtime::TextField> label(double x, double y, const std::string& text, bool title) {
    auto field = std::make_shared<runtime::TextField>();
    runtime::TextFormat format;
    format.font = title ? "Comfortaa" : "Noto Sans";
    format.bold = title;
    format.size = title ? 30 : 20;
    format.color = 0xFFFFFF;
    format.outlineColor = 0x1B3A6B;
    format.outlineWidth = title ? 2 : 0;
    format.align = runtime::TextAlign::Center;
    field->setFormat(format);
    field->setFieldSize(220, 40);
    field->setText(text);
    field->setPosition(x, y);
    return field;
}

// The order of adding is the drawing order, and the benchmarks rely on it: the sea is child 0 and
// the board child 1, which they fetch by index. Anything added before the board would make them
// move or tint the wrong node.
std::shared_ptr<runtime::Stage> matchBoard() {
    auto stage = std::make_shared<runtime::Stage>(stageWidth, stageHeight);
    auto sea = std::make_shared<runtime::Shape>();
    // The quarter turn of pi / 2 makes the gradient run from top to bottom instead of left to
    // right.
    sea->beginGradientFill(runtime::GradientType::Linear, {{0x0DC4F9, 1, 0}, {0x0066CC, 1, 255}},
                           runtime::GradientBox{stageWidth, stageHeight, std::numbers::pi / 2, 0, 0});
    sea->drawRect(0, 0, stageWidth, stageHeight);
    sea->endFill();
    stage->addChild(sea);
    auto board = std::make_shared<runtime::Container>();
    board->setPosition(60, 300);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const std::uint32_t seat = (row + column) % 2 == 0 ? 0xFF6699 : 0x33CCFF;
            // Cells are 86 wide and 43 is half a cell, so centres run from 43 to 559. A body of
            // radius 38 with a line of 4 reaches 40 from its centre, leaving 6 between neighbours.
            board->addChild(piece(43 + column * 86, 43 + row * 86, seat));
        }
    }
    stage->addChild(board);
    for (int i = 0; i < 20; ++i) {
        const bool title = i < 4;
        // Three columns at x 20, 250 and 480, each 220 wide, so the last ends at 700 on the 720
        // stage. Labels 0 to 8 fill rows at y 30, 70 and 110; from label 9 on, 700 is added, so
        // the rows run from 850 to 970.
        stage->addChild(label(20 + (i % 3) * 230, 30 + (i / 3) * 40 + (i >= 9 ? 700 : 0),
                              title ? "Player " + std::to_string(i) : "Score " + std::to_string(i * 50),
                              title));
    }
    return stage;
}

// Every frame redrawn: something on the board moves each time.
void BM_FullBoardFrame(benchmark::State& state) {
    auto stage = matchBoard();
    render::Renderer renderer(stageWidth, stageHeight);
    const auto& board = stage->children()[1];
    double nudge = 0;
    for (auto _ : state) {
        // Switches x between 61 and 60, so each iteration differs from the frame drawn before and
        // drawIfChanged() has something to draw, while the board never drifts.
        nudge = nudge == 0 ? 1 : 0;
        board->setX(60 + nudge);
        benchmark::DoNotOptimize(renderer.drawIfChanged(*stage));
    }
    // Equals the number of iterations when each one really drew; a lower count means the time per
    // frame includes skipped draws.
    state.counters["framesDrawn"] = static_cast<double>(renderer.framesDrawn());
    // Time per frame over the 60 Hz budget: elapsed / (iterations x 16.7 ms).
    state.counters["ratioTo16.7ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frameBudgetMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMillisecond);

// The worst case: every piece changes look each frame, so no kept layer helps.
void BM_FullBoardEveryPieceChanged(benchmark::State& state) {
    auto stage = matchBoard();
    render::Renderer renderer(stageWidth, stageHeight);
    // The stage hands out its children as plain nodes; the cast is needed to reach the board's own
    // children.
    const auto board = std::dynamic_pointer_cast<runtime::Container>(stage->children()[1]);
    double amount = 0;
    for (auto _ : state) {
        // The amount must differ from the last iteration's for the tint to be a change: it goes
        // 0.1, 0, 0.1 and so on.
        amount = amount == 0 ? 0.1 : 0;
        for (const auto& zib : board->children()) {
            zib->setTint(0xFFFFFF, amount);
        }
        benchmark::DoNotOptimize(renderer.drawIfChanged(*stage));
    }
    // The rate flag divides the budgeted seconds by the measured ones and the invert flag turns
    // the result over. For 100 iterations the budget is 1.67 s, so a measured 0.835 s gives 0.5;
    // above 1 the frame is over budget.
    state.counters["ratioTo16.7ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frameBudgetMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullBoardEveryPieceChanged)->Unit(benchmark::kMillisecond);

// Nothing changed: the renderer must not draw at all.
void BM_UnchangedFrame(benchmark::State& state) {
    auto stage = matchBoard();
    render::Renderer renderer(stageWidth, stageHeight);
    // The first draw of a new stage is real work, so it is done before the loop and before the
    // count is taken; otherwise it would show up as a frame drawn.
    renderer.drawIfChanged(*stage);
    const auto before = renderer.framesDrawn();
    for (auto _ : state) {
        // What is timed here is only the cost of finding out that nothing changed.
        benchmark::DoNotOptimize(renderer.drawIfChanged(*stage));
    }
    // Expected to be 0; any other value means an unchanged stage was drawn again.
    state.counters["framesDrawn"] = static_cast<double>(renderer.framesDrawn() - before);
}
BENCHMARK(BM_UnchangedFrame);

} // namespace

BENCHMARK_MAIN();
