/*
 * Builds a stage from art files, draws it and turns the renderer's counts into benchmark counters.
 * The constructor defines the piece class, load() adds art to the same library, and board() and
 * show() put nodes on the stage. settle() then makes a first draw before measuring, and report()
 * receives the frames and nodes counted since measuring began. Library, runtime and renderer are
 * shared by all these steps, so art must be loaded before a class from it is created.
 */
#include "ArtScene.h"

#include "Piece.h"
#include "runtime/art/ArtParser.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace bench {

namespace {

constexpr int boardSide = 7;
constexpr double cellSize = 56;
constexpr std::uint32_t seatColours[2] = {0xFF6699, 0x33CCFF};

} // namespace

ArtScene::ArtScene() {
    // The app's own piece class, as the game defines it before any art.
    app::Piece::defineClasses(library, runtime, runtime.random());
}

std::shared_ptr<runtime::ArtFile> ArtScene::load(const std::string& address) {
    const std::string path = std::string(ZIBOS_DATA_ROOT) + "/" + address + ".json";
    std::ifstream in(path);
    std::stringstream text;
    // A file that does not open leaves the text empty, so the failure is left to the parser to
    // report.
    text << in.rdbuf();
    auto parsed = runtime::ArtParser::parse(text.str());
    // Starts as the parser's error; addFile() is given the same string to write to, so the message
    // below fits whichever step failed.
    std::string error = parsed.error;
    auto file = parsed.data ? library.addFile(std::move(*parsed.data), {}, error) : nullptr;
    if (!file) {
        std::cerr << "cannot load " << path << ": " << error << "\n";
        std::abort();
    }
    // Keeps the file alive as long as the scene, even when the caller drops the returned pointer.
    files_.push_back(file);
    return file;
}

void ArtScene::show(const std::shared_ptr<runtime::Node>& node) {
    node->setScale(scale);
    runtime.stage().addChild(node);
}

std::shared_ptr<runtime::Container> ArtScene::board() {
    auto board = std::make_shared<runtime::Container>();
    // Seven cells of 56 are 392 wide, and 29 on either side makes the 450 of the art's layout;
    // show() scales that to the stage.
    board->setPosition(29, 200);
    for (int row = 0; row < boardSide; ++row) {
        for (int column = 0; column < boardSide; ++column) {
            auto piece = std::dynamic_pointer_cast<app::Piece>(library.create("Piece"));
            piece->setFaceColor(seatColours[(row + column) % 2]);
            // Places pieces by their cell's centre: column 0 at 28, column 6 at 364.
            piece->setPosition(cellSize / 2 + column * cellSize, cellSize / 2 + row * cellSize);
            piece->setScale(0.8);
            board->addChild(piece);
        }
    }
    show(board);
    return board;
}

void ArtScene::settle(std::int64_t ms) {
    // Time moves before the draw, so what the clock changes in these milliseconds is already in
    // the first frame.
    runtime.advance(ms);
    renderer.drawIfChanged(runtime.stage());
}

void ArtScene::report(benchmark::State& state, std::uint64_t framesDrawn, std::uint64_t nodesDrawn) const {
    state.counters["framesDrawn"] = static_cast<double>(framesDrawn);
    // Nodes drawn afresh (not from a kept layer) in a drawn frame, and the layers kept.
    state.counters["nodesPerFrame"] =
        framesDrawn == 0 ? 0.0 : static_cast<double>(nodesDrawn) / static_cast<double>(framesDrawn);
    // The number held at the end of the run, not a difference like the two counts above.
    state.counters["keptLayers"] = static_cast<double>(renderer.cachedLayers());
    // Time per iteration over the budget: elapsed / (iterations x 2 ms).
    state.counters["ratioTo2ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * budgetMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace bench
