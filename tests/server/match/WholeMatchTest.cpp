/*
 * Plays complete matches in virtual time and checks that boards rebuilt from messages stay equal
 * to the server's. Each message reaches a user's inbox, which updates that user's replica and then
 * lets a script or a Bot answer. Answers go back through the harness as requests, which cause the
 * next messages, so after startWith the match drives itself until no timer is left. A player's own
 * move must be put into its replica before the request is sent. Mismatches are counted during play
 * and asserted at the end.
 */
#include "ClientReplica.h"
#include "RoomHarness.h"
#include "server/match/Bot.h"
#include "server/match/BotPlanner.h"
#include "server/match/SeededRandom.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace server::match::test {
namespace {

using netclient::TypedObject;

constexpr int kAna = 11;
constexpr int kBob = 22;
constexpr int kWatcher = 33;

// Watches one user's messages as its client would: a board built only from
// them (and the user's own moves), checked at every turn against the turn's
// status strings and against the server's board.
class Observer {
public:
    Observer(RoomHarness& h, int userId)
        : h_(h)
        , userId_(userId) {}

    // Not virtual: ScriptedSeat hides it with its own version, so an inbox must call receive on
    // the concrete type or the seat would never move.
    void receive(std::string_view command, const TypedObject& payload) {
        replica.receive(command, payload);
        // The boards are compared only when a turn starts. The replica has taken in the message by
        // then, and its board must equal both the status sent with the turn and the server's
        // current board.
        if (command == "step.turn") {
            const auto mine = replica.status();
            if (mine != replica.lastTurnStatus() || mine != h_.match->board().status()) {
                ++mismatches;
            }
        }
    }

    ClientReplica replica;
    int mismatches = 0;

protected:
    RoomHarness& h_;
    int userId_;
};

// A seat played by a script: captures and blocks like the computer player,
// and every other turn a special, taking the eleven in turn.
class ScriptedSeat : public Observer {
public:
    ScriptedSeat(RoomHarness& h, int userId, std::vector<Special> specials)
        : Observer(h, userId)
        , specials_(std::move(specials)) {}

    void receive(std::string_view command, const TypedObject& payload) {
        Observer::receive(command, payload);
        // seatOf gives an optional; for a user without a seat it equals no number, so the script
        // stays idle.
        if (command == "step.turn" && payload.getByte("p") == h_.match->seatOf(userId_)) {
            // Answering from a timer lets the current delivery finish before the match gets
            // another request. The timer keeps this, so the seat must stay at the same address
            // while the clock runs.
            h_.clock.after(700, [this] { move(); });
        } else if (command == "special.check") {
            // The second half of a special move: play the one stored by move(), or a plain drop if
            // the server said no.
            h_.clock.after(200,
                           [this, allowed = payload.getBool("u")] { send(allowed ? *pending_ : plain()); });
        }
    }

private:
    // Planning uses the replica's board, so the script acts on what its client would know.
    Board board() const { return Board::fromStatus(replica.status()); }
    int seat() const { return *h_.match->seatOf(userId_); }
    DropRequest plain() const { return planner_.plainMove(board(), seat()); }

    void move() {
        pending_.reset();
        // turns_ goes up on every call, so turns 2, 4, 6 and so on may use a special, unless a
        // capture is available.
        if (++turns_ % 2 == 0 && !BotPlanner::captureColumn(board(), seat())) {
            // Tries each special at most once per turn. next_ also moves past those that have no
            // fitting target, and wraps: with eleven specials, 10 picks the last and 11 the first
            // again.
            for (std::size_t tries = 0; tries < specials_.size() && !pending_; ++tries) {
                pending_ = planner_.specialMove(board(), seat(), specials_[next_++ % specials_.size()]);
            }
        }
        if (!pending_) {
            send(plain());
            return;
        }
        // Only the check is sent here. The drop follows when the answer arrives in receive, so
        // pending_ must be set before the request.
        TypedObject check;
        check.putInt("p", seat());
        check.putInt("type", *pending_->type);
        ASSERT_TRUE(h_.request(userId_, "special.check", check)) << check.getInt("type");
    }

    void send(const DropRequest& request) {
        // Must come before the request, which can deliver the next turn before it returns; the
        // replica would then be compared without this move.
        replica.ownMove(request);
        ASSERT_TRUE(h_.request(userId_, "step.drop", request.toPayload()));
    }

    std::vector<Special> specials_;
    std::optional<DropRequest> pending_;
    // Declared before planner_, which is initialised from it.
    SeededRandom random_{7};
    BotPlanner planner_{random_};
    int turns_ = 0;
    std::size_t next_ = 0;
};

// The two seats start from opposite ends of the list, so together they get through all specials
// sooner.
std::vector<Special> allSpecials(bool reversed) {
    std::vector<Special> out;
    for (int id = 0; id < kSpecialCount; ++id) {
        out.push_back(static_cast<Special>(reversed ? kSpecialCount - 1 - id : id));
    }
    return out;
}

// With no cost and nine uses each, energy does not keep a special from being played.
PlayerInfo freeSpecials(int userId, const char* nick) {
    auto info = RoomHarness::player(userId, nick);
    for (auto& skill : info.skills) {
        skill.energyCost = 0;
        skill.remUses = 9;
    }
    return info;
}

// The high turn limit leaves room for the match to be decided by captures, which
// expectWonByCaptures requires.
MatchConfig longMatch() {
    auto config = RoomHarness::defaultConfig();
    config.piecesToWin = 20;
    config.maxTurns = 1000;
    return config;
}

// Returns what the opponent of userId played, as these are the drops userId received. Plain drops
// carry no type and are skipped.
std::set<int> specialsPlayed(const RoomHarness& h, int userId) {
    std::set<int> types;
    for (const auto& d : h.to(userId, "step.drop")) {
        if (d.payload.has("type")) {
            types.insert(d.payload.getInt("type"));
        }
    }
    return types;
}

void expectWonByCaptures(const RoomHarness& h) {
    ASSERT_EQ(h.results.size(), 1u);
    const auto& result = h.results[0];
    EXPECT_EQ(result.reason, EndReason::Captures);
    EXPECT_GE(result.seats[result.winner].captures, h.match->config().piecesToWin);
    EXPECT_LT(result.seats[1 - result.winner].captures, h.match->config().piecesToWin);
}

TEST(WholeMatch, TwoScriptedSeatsAndASpectatorAgreeWithTheServerToTheEnd) {
    RoomHarness h(longMatch());
    ScriptedSeat ana(h, kAna, allSpecials(false));
    ScriptedSeat bob(h, kBob, allSpecials(true));
    Observer watcher(h, kWatcher);
    h.inboxes[kAna] = [&](auto command, const auto& payload) { ana.receive(command, payload); };
    h.inboxes[kBob] = [&](auto command, const auto& payload) { bob.receive(command, payload); };
    h.inboxes[kWatcher] = [&](auto command, const auto& payload) { watcher.receive(command, payload); };
    // Both steps are needed: this list routes the harness's deliveries, while addSpectator tells
    // the match.
    h.spectators.push_back(kWatcher);
    h.match->addSpectator(kWatcher);

    h.startWith(freeSpecials(kAna, "ana"), freeSpecials(kBob, "bob"));
    // Up to one hour of virtual time. True means that no timer was left, so the match really came
    // to rest.
    ASSERT_TRUE(h.clock.runUntilIdle(3'600'000));

    EXPECT_GT(ana.replica.turns(), 20);
    EXPECT_EQ(ana.mismatches, 0);
    EXPECT_EQ(bob.mismatches, 0);
    EXPECT_EQ(watcher.mismatches, 0);
    // Equal turn counts show that the watcher missed no turn.
    EXPECT_EQ(watcher.replica.turns(), ana.replica.turns());
    // Each seat received the other's specials: all eleven between them.
    std::set<int> played = specialsPlayed(h, kAna);
    const auto other = specialsPlayed(h, kBob);
    played.insert(other.begin(), other.end());
    EXPECT_EQ(played.size(), static_cast<std::size_t>(kSpecialCount));
    EXPECT_GT(h.count("step.score"), 0u);
    expectWonByCaptures(h);
}

TEST(WholeMatch, AScriptedSeatAgainstTheComputerPlayer) {
    auto config = longMatch();
    config.piecesToWin = 12;
    RoomHarness h(config);
    SeededRandom random(11);
    ScriptedSeat ana(h, kAna, allSpecials(false));
    Observer botView(h, kBob);
    std::vector<std::int64_t> botTurnsAt;
    std::vector<std::int64_t> botMovesAt;
    Bot bot(kBob, 30, h.clock, random, [&](std::string_view command, const TypedObject& payload) {
        if (command == "step.drop") {
            botMovesAt.push_back(h.clock.now());
            std::string error;
            botView.replica.ownMove(*DropRequest::parse(payload, error));
        }
        const Outcome outcome = h.request(kBob, command, payload);
        EXPECT_TRUE(outcome) << outcome.reason;
    });
    h.inboxes[kAna] = [&](auto command, const auto& payload) { ana.receive(command, payload); };
    h.inboxes[kBob] = [&](auto command, const auto& payload) {
        if (command == "step.turn" && payload.getByte("p") == 1) {
            botTurnsAt.push_back(h.clock.now());
        }
        // The view goes first, so the board is checked before the bot can react to the same
        // message.
        botView.receive(command, payload);
        bot.receive(command, payload);
    };

    h.startWith(freeSpecials(kAna, "ana"), Bot::player(kBob));
    ASSERT_TRUE(h.clock.runUntilIdle(3'600'000));

    EXPECT_EQ(ana.mismatches, 0);
    EXPECT_EQ(botView.mismatches, 0);
    EXPECT_TRUE(bot.finished());
    EXPECT_EQ(bot.seat(), 1);
    ASSERT_FALSE(botMovesAt.empty());
    // Pairs move i with turn i, which holds as long as the bot answers each turn in order. A turn
    // seen at 5000 must be answered between 6000 and 7000.
    ASSERT_GE(botTurnsAt.size(), botMovesAt.size());
    for (std::size_t i = 0; i < botMovesAt.size(); ++i) {
        const auto thinking = botMovesAt[i] - botTurnsAt[i];
        EXPECT_GE(thinking, 1000) << "move " << i;
        EXPECT_LE(thinking, 2000) << "move " << i;
    }
    EXPECT_EQ(h.to(kBob, "special.bags").size(), 1u);
    EXPECT_FALSE(specialsPlayed(h, kAna).empty()); // the computer played specials too
    expectWonByCaptures(h);
}

class TwoComputerPlayers : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(TwoComputerPlayers, PlayToTheEndWithBoardsThatAgree) {
    RoomHarness h;
    SeededRandom random(GetParam());
    std::map<int, std::unique_ptr<Observer>> views;
    std::map<int, std::unique_ptr<Bot>> bots;
    // user is captured by value because it ends with each pass of the loop; the maps are captured
    // by reference and outlive the run.
    for (int user : {kAna, kBob}) {
        views[user] = std::make_unique<Observer>(h, user);
        bots[user] = std::make_unique<Bot>(
            user, 30, h.clock, random, [&h, &views, user](auto command, const auto& payload) {
                std::string error;
                if (command == "step.drop") {
                    views[user]->replica.ownMove(*DropRequest::parse(payload, error));
                }
                const Outcome outcome = h.request(user, command, payload);
                EXPECT_TRUE(outcome) << outcome.reason;
            });
        h.inboxes[user] = [&views, &bots, user](auto command, const auto& payload) {
            views[user]->receive(command, payload);
            bots[user]->receive(command, payload);
        };
    }
    h.startWith(Bot::player(kAna), Bot::player(kBob));
    ASSERT_TRUE(h.clock.runUntilIdle(3'600'000));
    EXPECT_EQ(views[kAna]->mismatches, 0);
    EXPECT_EQ(views[kBob]->mismatches, 0);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_TRUE(bots[kAna]->finished() && bots[kBob]->finished());
}

// Both bots draw from one generator, so a seed fixes the draws for the whole match, and a failing
// seed can be run again alone.
INSTANTIATE_TEST_SUITE_P(Seeds, TwoComputerPlayers, ::testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
} // namespace server::match::test
