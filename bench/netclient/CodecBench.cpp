// Encode and decode throughput of typical match answers: a turn (a seat, a
// 7-text board status and a few ints) and a score (lines as arrays of arrays
// of cells).

#include "netclient/Codec.h"
#include "netclient/FrameReader.h"
#include "netclient/TypedValue.h"

#include <benchmark/benchmark.h>

namespace {

using netclient::TypedArray;
using netclient::TypedObject;

// Wraps the parameters in the envelope both answers share, so the benchmarks measure whole frames
// rather than bare parameters.
TypedObject answer(const char* command, TypedObject params) {
    TypedObject frame;
    frame.putText("m", "ext");
    frame.putText("cmd", command);
    frame.putObject("params", std::move(params));
    frame.putInt("room", 2);
    return frame;
}

TypedObject stepTurn() {
    TypedObject params;
    params.putByte("p", 1);
    params.putInt("r", 12);
    params.putTextArray("s", {"*******", "*******", "***1***", "**00***", "*0110**", "0011010", "1100101"});
    params.putInt("t", 25);
    params.putInt("e", 40);
    return answer("step.turn", params);
}

// Two scores of two lines of four cells make 16 cell objects, four containers deep. The column is
// l + s, so the first score has columns 0 and 1 and the second 1 and 2.
TypedObject stepScore() {
    TypedArray scores;
    for (int s = 0; s < 2; ++s) {
        TypedArray lines;
        for (int l = 0; l < 2; ++l) {
            TypedArray line;
            for (int r = 0; r < 4; ++r) {
                TypedObject cell;
                cell.putInt("r", r);
                cell.putInt("c", l + s);
                line.add(cell);
            }
            lines.add(line);
        }
        TypedObject score;
        score.putInt("points", 40);
        score.putInt("combo", s + 1);
        score.putArray("lines", lines);
        scores.add(score);
    }
    TypedObject params;
    params.putInt("player", 0);
    params.putInt("zib", 8);
    params.putInt("total", 120);
    params.putArray("scores", scores);
    return answer("step.score", params);
}

// The caller builds the frame once, before the loop, so only encoding is timed. The sizes are
// summed to give bytes a second.
void encode(benchmark::State& state, const TypedObject& frame) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        netclient::EncodeResult encoded = netclient::Codec::encodeFrame(frame);
        bytes += encoded.bytes.size();
        // Uses the result, so the optimiser cannot drop the encoding as dead work.
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations());
}

// Through the frame reader, as the connection decodes what the socket gives.
void decode(benchmark::State& state, const TypedObject& frame) {
    // Encoded once outside the timed loop; each iteration then feeds the same bytes.
    const std::vector<std::uint8_t> bytes = netclient::Codec::encodeFrame(frame).bytes;
    // One reader serves all iterations, as on a lasting connection. Each feed() is exactly one
    // whole frame and one next() takes it out, so no backlog builds up between iterations.
    netclient::FrameReader reader;
    for (auto _ : state) {
        reader.feed(bytes);
        std::optional<TypedObject> decoded = reader.next();
        benchmark::DoNotOptimize(decoded);
    }
    // The input is the same each time, so size times iterations gives the total: 200 bytes over
    // 1000 iterations would be 200,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size() * state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

void EncodeStepTurn(benchmark::State& state) {
    // The temporary frame lives until encode() returns, so passing it by reference holds for the
    // whole loop.
    encode(state, stepTurn());
}
void DecodeStepTurn(benchmark::State& state) {
    decode(state, stepTurn());
}
void EncodeStepScore(benchmark::State& state) {
    encode(state, stepScore());
}
void DecodeStepScore(benchmark::State& state) {
    decode(state, stepScore());
}

BENCHMARK(EncodeStepTurn);
BENCHMARK(DecodeStepTurn);
BENCHMARK(EncodeStepScore);
BENCHMARK(DecodeStepScore);

} // namespace

BENCHMARK_MAIN();
