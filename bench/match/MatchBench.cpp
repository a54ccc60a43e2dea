// 200 matches of computer players against each other in one process, on one
// virtual clock: how many steps the match rules emit per second of real
// time, and the 99th percentile of the real time from a drop's arrival to
// the next "step.turn" leaving (goal: under 2 ms).
#include "server/match/Bot.h"
#include "server/match/Match.h"
#include "server/match/SeededRandom.h"
#include "server/match/VirtualScheduler.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace server::match;
using Clock = std::chrono::steady_clock;

// One instance is shared by reference by the 200 rooms of a pass, so the counts and samples are
// totals over the matches, not figures per match.
struct Measures {
    std::int64_t steps = 0;
    std::vector<double> dropToTurnMicros;
    std::int64_t finished = 0;
};

// One game room: routes the match's messages to its two computer players.
class BotRoom : public MatchListener {
public:
    // The match is given this room as its listener and each bot a callback into request(), so
    // messages go round in a loop: bot to request(), to the match, to send(), and back to a bot's
    // receive(). Both hold on to the room by reference or pointer, so a room must not be moved or
    // copied once built.
    BotRoom(std::uint32_t seed, VirtualScheduler& clock, Measures& measures)
        : measures_(measures)
        , random_(seed) {
        MatchConfig config;
        config.piecesToWin = 12;
        match_ = std::make_unique<Match>(config, clock, *this);
        for (int i = 0; i < 2; ++i) {
            const int userId = i + 1;
            bots_[i] = std::make_unique<Bot>(userId, 30, clock, random_,
                                             [this, userId](std::string_view command, const auto& payload) {
                                                 request(userId, command, payload);
                                             });
        }
        // Seating is a second loop so that both bots exist first: send() reaches into bots_ for
        // either seat, and a message sent while seating would otherwise meet an empty pointer.
        for (int i = 0; i < 2; ++i) {
            PlayerInfo player = Bot::player(i + 1);
            // The bot's own skills are replaced by one entry for each special id from 0 to
            // kSpecialCount - 1, so both players have the same full set.
            player.skills.clear();
            for (int id = 0; id < kSpecialCount; ++id) {
                const auto special = static_cast<Special>(id);
                player.skills.push_back(Skill{id, special, 3, defaultEnergyCost(special)});
            }
            match_->seat(player);
        }
    }

    void send(const Outgoing& message) override {
        // Counts messages, not deliveries: one to the whole room adds 1 although both bots receive
        // it, and one to spectators adds 1 although no bot does.
        ++measures_.steps;
        // Only the first turn after a drop is timed. Clearing the stamp keeps a second turn in the
        // same call from adding another sample. The stamp is read before any bot receives the
        // message, so the bots' work on this turn stays out of the sample.
        if (message.command == "step.turn" && dropAt_) {
            measures_.dropToTurnMicros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - *dropAt_).count());
            dropAt_.reset();
        }
        // Turns a seat into a bot in two steps, as seat and user are separate numbers: the match
        // names the user in the seat, and user 1 or 2 is bot 0 or 1. An empty seat is skipped.
        const auto deliver = [&](int seat) {
            if (auto user = match_->userAt(seat)) {
                bots_[*user - 1]->receive(message.command, message.payload);
            }
        };
        switch (message.to.kind) {
        case Audience::Kind::Seat:
            deliver(message.to.id);
            break;
        case Audience::Kind::Room:
            deliver(0);
            deliver(1);
            break;
        case Audience::Kind::User:
            bots_[message.to.id - 1]->receive(message.command, message.payload);
            break;
        case Audience::Kind::Spectators:
            break;
        }
    }
    void roomVariable(std::string_view, const netclient::TypedValue&) override {}
    void coinsChanged(int, int) override {}
    void ending(const MatchResult&) override {}
    void finished(const MatchResult&) override { ++measures_.finished; }

private:
    // The arrival is stamped before the match sees the command, so a sample covers all the work of
    // handle() up to the turn.
    void request(int userId, std::string_view command, const netclient::TypedObject& payload) {
        if (command == "step.drop") {
            dropAt_ = Clock::now();
        }
        match_->handle(userId, command, payload);
        // A drop that led to no turn within handle() must not leave its stamp behind, or a later
        // turn would be measured from it.
        dropAt_.reset();
    }

    Measures& measures_;
    SeededRandom random_;
    std::unique_ptr<Match> match_;
    std::array<std::unique_ptr<Bot>, 2> bots_;
    std::optional<Clock::time_point> dropAt_;
};

void BM_TwoHundredBotMatches(benchmark::State& state) {
    for (auto _ : state) {
        Measures measures;
        VirtualScheduler clock;
        // Declared after the clock and the measures, so the rooms are destroyed before what they
        // refer to.
        std::vector<std::unique_ptr<BotRoom>> rooms;
        const auto began = Clock::now();
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            rooms.push_back(std::make_unique<BotRoom>(seed, clock, measures));
        }
        // The limit is 86,400,000 ms, a day of virtual time, which bounds the run if a match does
        // not end; matches_finished below 200 shows that.
        clock.runUntilIdle(24LL * 3600 * 1000);
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();

        auto& samples = measures.dropToTurnMicros;
        std::sort(samples.begin(), samples.end());
        // With 1000 samples this takes index 990 of the sorted list. The index stays below the
        // size for any non-empty list, and an empty one gives 0.
        const double p99 = samples.empty() ? 0 : samples[samples.size() * 99 / 100];
        state.counters["matches_finished"] = static_cast<double>(measures.finished);
        state.counters["steps_per_second"] = static_cast<double>(measures.steps) / seconds;
        state.counters["drop_to_turn_p99_ms"] = p99 / 1000.0;
        state.counters["drops_measured"] = static_cast<double>(samples.size());
    }
}
// One iteration already plays all 200 matches, and the counters are set anew in each pass, so more
// iterations would report only the last.
BENCHMARK(BM_TwoHundredBotMatches)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
