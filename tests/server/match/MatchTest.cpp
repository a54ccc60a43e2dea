/*
 * Drives a two-player match through its requests and checks what it sends, charges and reports.
 * The fixture owns a RoomHarness, which gives access to the match, its clock and records of
 * deliveries, room variables, coin changes and results. A test seats players, mostly through
 * start, moves with play, special or a raw request, and then reads those records. Countdowns and
 * turn limits are reached by advancing the clock, often to one tick before the limit and then onto
 * it. Parameter tables cover refused input, special checks and refills.
 */
#include "RoomHarness.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace server::match::test {
namespace {

using netclient::TypedObject;
using netclient::ValueType;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Ana is seated first in these tests and so holds seat 0, with Bob in seat 1. Payloads name seats
// under "p", while requests and deliveries go by these user ids.
constexpr int kAna = 11;
constexpr int kBob = 22;
constexpr int kSpectator = 33;

// Builds a payload of Int fields only. Tests compare whole payloads against it, so an extra key or
// a field of another type is meant to show up as a difference.
TypedObject ints(std::initializer_list<std::pair<const char*, int>> entries) {
    TypedObject out;
    for (const auto& [key, value] : entries) {
        out.putInt(key, value);
    }
    return out;
}

std::vector<std::string> texts(const TypedObject& o, const char* key) {
    std::vector<std::string> out;
    for (const auto& v : o.getArray(key).items()) {
        out.push_back(*v.as<std::string>());
    }
    return out;
}

// Position of the first exact match at or after from, or -1 when there is none. Passing from skips
// earlier events of the same name, such as the turns sent before a capture.
int indexOf(const std::vector<std::string>& events, const std::string& event, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i] == event) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Seven rows, top first, as the "s" array of step.turn lists them; back() is therefore the floor
// row.
const std::vector<std::string> kEmpty(7, "*******");

class MatchFixture : public ::testing::Test {
protected:
    // The default configuration serves nearly every test. One that needs other limits replaces
    // h.match before anyone is seated.
    explicit MatchFixture(MatchConfig config = RoomHarness::defaultConfig())
        : h(config) {}

    // Both seats get the same energy. The default of 30 pays for KillOne but not for ConvertAll,
    // and several tests rest on that gap.
    void start(int energy = 30) {
        auto ana = RoomHarness::player(kAna, "ana");
        auto bob = RoomHarness::player(kBob, "bob");
        ana.energy = energy;
        bob.energy = energy;
        h.startWith(ana, bob);
    }
    // Alternating drops from seat 0, each expected to be taken.
    void play(const std::vector<int>& columns) {
        // Parity picks the mover, so Ana must be on turn on entry: {0, 6, 1} is Ana in column 0,
        // Bob in 6, Ana in 1. The helper returns void because ASSERT_TRUE leaves the function with
        // a plain return.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            ASSERT_TRUE(h.dropAs(i % 2 == 0 ? kAna : kBob, columns[i])) << "move " << i;
        }
    }
    Outcome special(int user, int seat, Special which,
                    std::initializer_list<std::pair<const char*, int>> target) {
        // Column -1 stands in for specials that name no column; a "c" in target replaces it. The
        // outcome is returned unchecked, so that refusals can be tested too.
        TypedObject payload = ints({{"c", -1}, {"p", seat}, {"type", static_cast<int>(which)}});
        for (const auto& [key, value] : target) {
            payload.putInt(key, value);
        }
        return h.request(user, "step.drop", payload);
    }

    RoomHarness h;
};

// ---- seats and the start

TEST_F(MatchFixture, SeatsTheRoomInTheOrderTheClientNeeds) {
    h.match->seat(RoomHarness::player(kAna, "ana"));
    const auto first = h.to(kAna, "playerStatus");
    ASSERT_EQ(first.size(), 1u);
    // "g" is false while the room still waits; a spectator who joins a running match gets true.
    EXPECT_FALSE(first[0].payload.getBool("g"));
    EXPECT_EQ(first[0].payload.getArray("players").size(), 1u);

    h.match->seat(RoomHarness::player(kBob, "bob"));
    const auto second = h.to(kBob, "playerStatus");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].payload.getArray("players").size(), 2u);
    const auto newPlayer = h.to(kAna, "newPlayer");
    ASSERT_EQ(newPlayer.size(), 1u);
    EXPECT_EQ(newPlayer[0].payload.typeOf("color"), ValueType::Byte);
    EXPECT_EQ(newPlayer[0].payload.typeOf("player"), ValueType::Int);
    EXPECT_EQ(newPlayer[0].payload.getByte("color"), 1);
    EXPECT_EQ(newPlayer[0].payload.getInt("player"), kBob);

    // The pot and the bets come after the seat messages.
    EXPECT_GT(indexOf(h.events, "var r"), indexOf(h.events, "send newPlayer"));
    const auto& settings = *h.variables.at("r").as<TypedObject>();
    // The pot of 80 is the two bets of 40, each taken from its player once both seats are filled.
    EXPECT_EQ(settings.getInt("ba"), 80);
    EXPECT_EQ(settings.getInt("be"), 40);
    EXPECT_EQ(settings.getTextArray("n"), (std::vector<std::string>{"ana", "bob"}));
    EXPECT_EQ(h.coins, (std::vector<std::pair<int, int>>{{kAna, -40}, {kBob, -40}}));
}

TEST_F(MatchFixture, FirstTurnFollowsTheCountdownAndTheRunningVariable) {
    h.match->seat(RoomHarness::player(kAna, "ana"));
    h.match->seat(RoomHarness::player(kBob, "bob"));
    // The countdown lasts 5500 from the second seat. One tick earlier neither the first turn nor
    // the $GS variable may exist.
    h.clock.advance(5499);
    EXPECT_EQ(h.count("step.turn"), 0u);
    EXPECT_EQ(h.variables.count("$GS"), 0u);
    h.clock.advance(1);
    EXPECT_LT(indexOf(h.events, "var $GS"), indexOf(h.events, "send step.turn"));
    EXPECT_EQ(*h.variables.at("$GS").as<std::string>(), "RUNNING");
    for (int user : {kAna, kBob}) {
        const auto* turn = h.lastTo(user, "step.turn");
        ASSERT_NE(turn, nullptr);
        // The seat travels as a Byte and the turn number as an Int, so the types are checked along
        // with the values.
        EXPECT_EQ(turn->payload.typeOf("p"), ValueType::Byte);
        EXPECT_EQ(turn->payload.getByte("p"), 0);
        EXPECT_EQ(turn->payload.getInt("r"), 0);
        EXPECT_EQ(turn->payload.typeOf("s"), ValueType::Array);
        EXPECT_EQ(texts(turn->payload, "s"), kEmpty);
    }
}

TEST_F(MatchFixture, RefusesSeatsThatCannotBeTaken) {
    // User id 0 is no user. The refusals that follow need the seats filled in this order: Ana
    // twice for the duplicate, then Bob, so that a third player finds the room full.
    EXPECT_THAT(h.match->seat(RoomHarness::player(0, "none")).reason, HasSubstr("not a user"));
    ASSERT_TRUE(h.match->seat(RoomHarness::player(kAna, "ana")));
    EXPECT_THAT(h.match->seat(RoomHarness::player(kAna, "ana")).reason, HasSubstr("already"));
    ASSERT_TRUE(h.match->seat(RoomHarness::player(kBob, "bob")));
    EXPECT_THAT(h.match->seat(RoomHarness::player(44, "late")).reason, HasSubstr("full"));
}

TEST_F(MatchFixture, LeavingBeforeTheRoomFillsFreesTheSeat) {
    h.match->seat(RoomHarness::player(kAna, "ana"));
    ASSERT_TRUE(h.match->leave(kAna));
    // With one player seated no match has begun, so leaving gives no forfeit and no step.end. Bob
    // then gets seat 0, not seat 1.
    EXPECT_EQ(h.match->state(), Match::State::Waiting);
    ASSERT_TRUE(h.match->seat(RoomHarness::player(kBob, "bob")));
    EXPECT_EQ(h.match->seatOf(kBob), 0);
    EXPECT_EQ(h.count("step.end"), 0u);
}

// ---- turns

TEST_F(MatchFixture, ADropGoesToTheOtherSeatNeverBackToTheMover) {
    start();
    ASSERT_TRUE(h.dropAs(kAna, 3));
    EXPECT_TRUE(h.to(kAna, "step.drop").empty());
    const auto forwarded = h.to(kBob, "step.drop");
    ASSERT_EQ(forwarded.size(), 1u);
    // Equality covers the whole payload: a plain drop is passed on with its column and seat and
    // without a "type" key.
    EXPECT_EQ(forwarded[0].payload, ints({{"c", 3}, {"p", 0}}));
    for (int user : {kAna, kBob}) {
        const auto* turn = h.lastTo(user, "step.turn");
        EXPECT_EQ(turn->payload.getByte("p"), 1);
        EXPECT_EQ(turn->payload.getInt("r"), 1);
        // The turn carries the board after the drop, so both clients can compare it with their
        // own.
        EXPECT_EQ(texts(turn->payload, "s").back(), "***0***");
    }
}

TEST_F(MatchFixture, CapturesGoToTheWholeRoomWithTheMoversTotalsAndEnergy) {
    start();
    // Ana fills floor columns 0 to 3 while Bob plays 6, 6 and 5. Her fourth piece, the seventh
    // drop, completes the row.
    play({0, 6, 1, 6, 2, 5, 3});
    for (int user : {kAna, kBob}) {
        const auto* score = h.lastTo(user, "step.score");
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->payload.getInt("player"), 0);
        EXPECT_EQ(score->payload.getInt("zib"), 4);
        EXPECT_EQ(score->payload.getInt("total"), 40);
        const auto& scores = score->payload.getArray("scores");
        ASSERT_EQ(scores.size(), 1u);
        const auto& entry = *scores.at(0)->as<TypedObject>();
        EXPECT_EQ(entry.getInt("points"), 40);
        EXPECT_EQ(entry.getInt("combo"), 1);
        const auto& line = *entry.getArray("lines").at(0)->as<netclient::TypedArray>();
        ASSERT_EQ(line.size(), 4u);
        // Cells in a line run from left to right here, so the last one is row 0 of column 3, the
        // piece just dropped.
        EXPECT_EQ(*line.at(3)->as<TypedObject>(), ints({{"r", 0}, {"c", 3}}));
    }
    const auto* energy = h.lastTo(kAna, "special.energy");
    ASSERT_NE(energy, nullptr);
    // The capture lifts Ana's energy from 30 to 40. Only the mover is told.
    EXPECT_EQ(energy->payload, ints({{"e", 40}, {"p", 0}}));
    EXPECT_TRUE(h.to(kBob, "special.energy").empty());
    const int scoreAt = indexOf(h.events, "send step.score");
    EXPECT_LT(scoreAt, indexOf(h.events, "send special.energy"));
    // The search for step.turn starts at the score, because the turns before it were announced
    // already.
    EXPECT_LT(indexOf(h.events, "send special.energy"), indexOf(h.events, "send step.turn", scoreAt));
    // With Ana's row gone, Bob's pieces in columns 5 and 6 remain on the floor.
    EXPECT_EQ(h.match->board().status().back(), "*****11");
}

TEST_F(MatchFixture, AFullBoardIsResetForEveryone) {
    start();
    // 49 alternating drops that fill the board without a line for anyone.
    play({3, 5, 5, 3, 6, 3, 4, 5, 3, 0, 5, 1, 1, 6, 4, 2, 6, 3, 1, 0, 0, 5, 1, 2, 2,
          6, 5, 1, 6, 4, 4, 2, 2, 0, 0, 6, 2, 3, 0, 5, 3, 1, 1, 4, 4, 2, 0, 6, 4});
    // One step.score for each seat: the reset is the only score message of the match.
    EXPECT_EQ(h.count("step.score"), 2u);
    for (int user : {kAna, kBob}) {
        EXPECT_TRUE(h.lastTo(user, "step.score")->payload.has("reset"));
        EXPECT_EQ(texts(h.lastTo(user, "step.turn")->payload, "s"), kEmpty);
    }
    EXPECT_TRUE(h.match->board().isEmpty());
    // The 49th drop is Ana's, and the reset does not give her another turn.
    EXPECT_EQ(h.match->turnSeat(), 1);
}

// One refused request. The reason is matched as a part of the answer, so the wording around it may
// change.
struct BadInput {
    // Becomes part of the test name, so it must be unique in its table and use only letters,
    // digits and underscores.
    const char* name;
    int user;
    const char* command;
    TypedObject payload;
    const char* reason;
};

// WithParamInterface adds just the parameter, since MatchFixture already derives from
// ::testing::Test.
class MatchBadInput : public MatchFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(MatchBadInput, IsRefusedWithAReasonAndChangesNothing) {
    start();
    // Counted after start, whose own messages would otherwise hide a stray answer. Unlike a failed
    // special, these refusals send nothing and leave Ana on turn.
    const auto before = h.delivered.size();
    const auto& param = GetParam();
    const Outcome outcome = h.request(param.user, param.command, param.payload);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_THAT(outcome.reason, StartsWith("Match >> "));
    EXPECT_THAT(outcome.reason, HasSubstr(param.reason));
    EXPECT_EQ(h.delivered.size(), before);
    EXPECT_TRUE(h.match->board().isEmpty());
    EXPECT_EQ(h.match->turnSeat(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatchBadInput,
    ::testing::Values(
        BadInput{"drop_off_turn", kBob, "step.drop", ints({{"c", 0}, {"p", 1}}), "not on turn"},
        BadInput{"drop_naming_another_seat", kAna, "step.drop", ints({{"c", 0}, {"p", 1}}), "\"p\""},
        BadInput{"drop_off_the_board", kAna, "step.drop", ints({{"c", 7}, {"p", 0}}), "takes no piece"},
        BadInput{"drop_left_of_the_board", kAna, "step.drop", ints({{"c", -1}, {"p", 0}}), "takes no piece"},
        BadInput{"drop_without_column", kAna, "step.drop", ints({{"p", 0}}), "\"c\" is missing"},
        BadInput{"drop_with_a_text_column", kAna, "step.drop",
                 [] {
                     // Text is not converted to a number, even when it reads "3".
                     TypedObject o;
                     o.putText("c", "3");
                     o.putInt("p", 0);
                     return o;
                 }(),
                 "not a whole number"},
        BadInput{"drop_from_a_stranger", 99, "step.drop", ints({{"c", 0}, {"p", 0}}), "has no seat"},
        BadInput{"timeout_off_turn", kBob, "step.timeout", TypedObject(), "not on turn"},
        BadInput{"unknown_command", kAna, "step.fly", TypedObject(), "unknown command"},
        BadInput{"check_from_a_stranger", 99, "special.check", ints({{"p", 0}, {"type", 2}}),
                 "not in the room"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFixture, AFullColumnTakesNoPieceAndTheTurnStays) {
    start();
    // Seven alternating drops fill column 0 without four alike in a row, and leave Bob on turn.
    play({0, 0, 0, 0, 0, 0, 0});
    const auto before = h.delivered.size();
    EXPECT_THAT(h.dropAs(kBob, 0).reason, HasSubstr("takes no piece"));
    EXPECT_EQ(h.delivered.size(), before);
    EXPECT_EQ(h.match->turnSeat(), 1);
}

TEST_F(MatchFixture, NothingIsTakenOutsideARunningMatch) {
    h.match->seat(RoomHarness::player(kAna, "ana"));
    h.match->seat(RoomHarness::player(kBob, "bob"));
    // Both seats are taken but the countdown still runs, so even the player who will move first is
    // refused.
    EXPECT_THAT(h.dropAs(kAna, 0).reason, HasSubstr("not running"));
    h.clock.advance(5500);
    // Bob's leaving ends the running match, and Ana's next drop is refused for the same reason as
    // before the start.
    h.match->leave(kBob);
    EXPECT_THAT(h.dropAs(kAna, 0).reason, HasSubstr("not running"));
    EXPECT_TRUE(h.match->board().isEmpty());
}

// ---- specials

TEST_F(MatchFixture, APlayedSpecialIsForwardedAndChargedToTheMoverOnly) {
    start();
    play({0, 1});
    // Ana removes Bob's piece at the foot of column 1, which leaves that column empty.
    ASSERT_TRUE(special(kAna, 0, Special::KillOne, {{"c", 1}, {"r", 0}}));
    const auto* forwarded = h.lastTo(kBob, "step.drop");
    EXPECT_EQ(forwarded->payload, ints({{"c", 1}, {"p", 0}, {"type", 2}, {"r", 0}}));
    EXPECT_EQ(h.to(kAna, "step.drop").size(), 1u); // Bob's drop only
    // KillOne costs 20 here: 30 before the move, 10 after it.
    EXPECT_EQ(h.lastTo(kAna, "special.energy")->payload, ints({{"e", 10}, {"p", 0}}));
    EXPECT_TRUE(h.to(kBob, "special.energy").empty());
    EXPECT_EQ(h.match->board().height(1), 0);
    h.request(kAna, "special.bags");
    const auto& bag = *h.lastTo(kAna, "special.bags")->payload.getArray("i").at(0)->as<TypedObject>();
    // The list under "inv" is read by special number, so entry 2 is KillOne, and its uses left are
    // checked after the move.
    const auto& kill = *bag.getArray("inv").at(2)->as<TypedObject>();
    EXPECT_EQ(kill.getLong("remUses"), 2);
}

TEST_F(MatchFixture, AMalformedSpecialLeavesTheBoardAndEndsTheTurn) {
    start();
    // Column 3 is empty, so row 0 holds no piece to remove. The attempt costs the turn but no
    // energy.
    const Outcome outcome = special(kAna, 0, Special::KillOne, {{"c", 3}, {"r", 0}});
    EXPECT_FALSE(outcome.accepted);
    EXPECT_THAT(outcome.reason, HasSubstr("turn ended"));
    EXPECT_TRUE(h.to(kBob, "step.drop").empty());
    // The mover's skill row is greyed until an energy answer arrives.
    EXPECT_EQ(h.lastTo(kAna, "special.energy")->payload, ints({{"e", 30}, {"p", 0}}));
    EXPECT_EQ(h.match->turnSeat(), 1);
    EXPECT_EQ(h.match->energy(0), 30);
}

TEST_F(MatchFixture, ASpecialWithATargetOfTheWrongKindEndsTheTurn) {
    start();
    play({0, 1});
    TypedObject payload = ints({{"c", 1}, {"p", 0}, {"type", static_cast<int>(Special::KillOne)}});
    // The target row is text. In a plain drop a text column is refused and the turn stays, but a
    // special with a bad field ends the turn.
    payload.putText("r", "0");
    const Outcome outcome = h.request(kAna, "step.drop", payload);
    EXPECT_THAT(outcome.reason, HasSubstr("\"r\" is not a whole number"));
    EXPECT_THAT(outcome.reason, HasSubstr("turn ended"));
    EXPECT_EQ(h.match->board().status().back(), "01*****");
    EXPECT_EQ(h.match->turnSeat(), 1);
}

TEST_F(MatchFixture, ASpecialWithoutEnoughEnergyEndsTheTurnUnplayed) {
    start();
    play({0, 1});
    // ConvertAll costs more than the 30 energy Ana has. Her turn is lost, yet no piece changes
    // sides.
    const Outcome outcome = special(kAna, 0, Special::ConvertAll, {});
    EXPECT_THAT(outcome.reason, HasSubstr("no use or energy"));
    EXPECT_EQ(h.match->board().status().back(), "01*****");
    EXPECT_EQ(h.match->turnSeat(), 1);
}

// One question whether a special may be played: who asks, for which seat, and the expected answer.
struct CheckCase {
    const char* name;
    int user;
    int p;
    Special special;
    bool allowed;
};

class MatchSpecialCheck : public MatchFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MatchSpecialCheck, AnswersTheAsker) {
    start();
    const auto& param = GetParam();
    const Outcome outcome = h.request(param.user, "special.check",
                                      ints({{"p", param.p}, {"type", static_cast<int>(param.special)}}));
    EXPECT_EQ(outcome.accepted, param.allowed);
    // A player in a seat is answered even when the special is not allowed; "u" must agree with the
    // outcome.
    const auto* answer = h.lastTo(param.user, "special.check");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->payload.getBool("u"), param.allowed);
    EXPECT_EQ(h.match->energy(0), 30); // nothing is reserved
}

INSTANTIATE_TEST_SUITE_P(Table, MatchSpecialCheck,
                         ::testing::Values(CheckCase{"on_turn_with_energy", kAna, 0, Special::KillOne, true},
                                           CheckCase{"off_turn", kBob, 1, Special::KillOne, false},
                                           CheckCase{"too_dear", kAna, 0, Special::ConvertAll, false},
                                           CheckCase{"naming_another_seat", kAna, 1, Special::KillOne,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFixture, ZeroGravityScoresAgainstTheCeilingAsScoresUp) {
    start(100);
    // Columns 0 to 3 end with a piece of Ana's on top at different heights: 1, 2, 2 and 3. Turned
    // against the ceiling, these four line up in one row.
    play({0, 1, 1, 2, 2, 3, 6, 3, 3, 5});
    ASSERT_TRUE(special(kAna, 0, Special::ZeroGravity, {}));
    const auto* scorec = h.lastTo(kBob, "step.scorec");
    ASSERT_NE(scorec, nullptr);
    EXPECT_FALSE(scorec->payload.has("d"));
    const auto& up = scorec->payload.getObject("u");
    EXPECT_EQ(up.getInt("zib"), 4);
    const auto& line =
        *up.getArray("scores").at(0)->as<TypedObject>()->getArray("lines").at(0)->as<netclient::TypedArray>();
    for (std::size_t i = 0; i < 4; ++i) {
        // Row 0 is the one at the ceiling here, not the floor.
        EXPECT_EQ(*line.at(i)->as<TypedObject>(), ints({{"r", 0}, {"c", static_cast<int>(i)}}));
    }
    // After the capture the rest has fallen back: Bob's two pieces in column 3 and the single ones
    // beside them.
    EXPECT_EQ(h.match->board().status(), (std::vector<std::string>{"*******", "*******", "*******", "*******",
                                                                   "*******", "***1***", "*111*10"}));
    EXPECT_FALSE(h.match->board().floating());
}

TEST_F(MatchFixture, ZeroGravityScoresAfterTheFallAsScoresDown) {
    start(100);
    // Ana holds the floor of columns 0, 1 and 2, and Bob that of column 3, with another piece of
    // his on top of column 1.
    play({0, 3, 1, 1, 2});
    // Bob's convert completes a row of Ana's, which his own move does not capture.
    ASSERT_TRUE(special(kBob, 1, Special::Convert, {{"c", 3}, {"r", 0}}));
    EXPECT_EQ(h.count("step.score"), 0u);
    // At the ceiling Bob's piece in column 1 breaks the row, so nothing scores there. Only after
    // the fall do Ana's four floor pieces count.
    ASSERT_TRUE(special(kAna, 0, Special::ZeroGravity, {}));
    const auto* scorec = h.lastTo(kAna, "step.scorec");
    ASSERT_NE(scorec, nullptr);
    EXPECT_FALSE(scorec->payload.has("u"));
    const auto& down = scorec->payload.getObject("d");
    EXPECT_EQ(down.getInt("player"), 0);
    EXPECT_EQ(down.getInt("zib"), 4);
    EXPECT_EQ(h.match->board().status().back(), "*1*****");
}

// One run of refill requests. Only the answer to the last attempt is checked against lastAllowed
// and error.
struct RefillCase {
    const char* name;
    int coins;
    int attempts;
    bool lastAllowed;
    const char* error;
};

class MatchRefill : public MatchFixture, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(MatchRefill, RefillsOncePerMatchForCoins) {
    const auto& param = GetParam();
    auto ana = RoomHarness::player(kAna, "ana");
    // Coins are set before seating because the bet is taken from them: of 60 coins, 20 are left
    // after the bet of 40, too few for a refill at 50.
    ana.coins = param.coins;
    h.startWith(ana, RoomHarness::player(kBob, "bob"));
    for (int i = 0; i < param.attempts; ++i) {
        h.request(kAna, "special.refill");
    }
    const auto& answer = h.lastTo(kAna, "special.refill")->payload;
    EXPECT_EQ(answer.getBool("v"), param.lastAllowed);
    if (param.lastAllowed) {
        // Whole payloads are compared, so a granted refill must not carry an "err" key.
        EXPECT_EQ(answer, [] {
            TypedObject o;
            o.putBool("v", true);
            o.putInt("e", 100);
            o.putInt("p", 0);
            return o;
        }());
        EXPECT_EQ(h.match->energy(0), 100);
    } else {
        EXPECT_EQ(answer.getText("err"), param.error);
    }
    // One charge is expected if the last attempt succeeded or followed one that did. In the table
    // that gives 1, 1 and 0 charges.
    const int refills = param.lastAllowed || param.attempts > 1 ? 1 : 0;
    EXPECT_EQ(std::count(h.coins.begin(), h.coins.end(), std::make_pair(kAna, -50)), refills);
}

INSTANTIATE_TEST_SUITE_P(Table, MatchRefill,
                         ::testing::Values(RefillCase{"first_refill", 500, 1, true, ""},
                                           RefillCase{"second_refill", 500, 2, false, "CANT_REFILL_TWICE"},
                                           RefillCase{"coins_gone_on_the_bet", 60, 1, false,
                                                      "NOT_ENOUGH_COINS"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFixture, BagsHoldBothSeatsSkillsWithUsesLeft) {
    auto ana = RoomHarness::player(kAna, "ana");
    // A skill with no uses left stays in the bag, which keeps its full length of 10.
    ana.skills[0].remUses = 0;
    h.startWith(ana, RoomHarness::player(kBob, "bob"));
    h.spectators.push_back(kSpectator);
    h.match->addSpectator(kSpectator);
    // A spectator may ask for the bags too. The answer goes to the asker, so Ana, who never asked,
    // gets none.
    ASSERT_TRUE(h.request(kSpectator, "special.bags"));
    ASSERT_TRUE(h.request(kBob, "special.bags"));
    EXPECT_TRUE(h.to(kAna, "special.bags").empty());
    const auto& bags = h.lastTo(kBob, "special.bags")->payload.getArray("i");
    ASSERT_EQ(bags.size(), 2u);
    EXPECT_EQ(bags.at(0)->as<TypedObject>()->getArray("inv").size(), 10u);
    // Bags come in seat order, so index 1 is Bob's, whose skills were left as the harness made
    // them.
    const auto& first = *bags.at(1)->as<TypedObject>()->getArray("inv").at(0)->as<TypedObject>();
    EXPECT_EQ(first.typeOf("id"), ValueType::Long);
    EXPECT_EQ(texts(first, "types"), std::vector<std::string>{"skill"});
    const auto& benefits = first.getArray("benefits");
    EXPECT_EQ(benefits.at(0)->as<TypedObject>()->getText("graph"), "assets/collections/items/Anvil");
    EXPECT_EQ(benefits.at(1)->as<TypedObject>()->getInt("intval"), 40);
}

// ---- time

TEST_F(MatchFixture, TheServerTimeOutIsGenerousAndGrowsWithPlayback) {
    start();
    // The plain limit is 45000: at 44999 Ana is still on turn, and one tick later it is Bob's.
    h.clock.advance(44999);
    EXPECT_EQ(h.match->turnSeat(), 0);
    h.clock.advance(1);
    EXPECT_EQ(h.match->turnSeat(), 1);
    // Bob's turn began now; a capture of his would add its playback, a plain
    // time-out of the client passes the turn at once.
    ASSERT_TRUE(h.request(kBob, "step.timeout"));
    EXPECT_EQ(h.match->turnSeat(), 0);
    play({0, 6, 1, 6, 2, 5, 3}); // Ana captures: 0.5 s start, 1 s line, 0.5 s settle
    const auto turnAt = h.clock.now();
    // Playback of 500 + 1000 + 500 extends Bob's limit by 2000, so his turn ends at 47000 and not
    // a tick before.
    h.clock.advance(45000 + 1999);
    EXPECT_EQ(h.match->turnSeat(), 1);
    h.clock.advance(1);
    EXPECT_EQ(h.match->turnSeat(), 0);
    EXPECT_EQ(h.clock.now() - turnAt, 47000);
}

TEST_F(MatchFixture, ThreeTimeOutsInARowLoseTheMatch) {
    start();
    // Five time-outs in turn give Ana three and Bob two. The count is kept for each seat, so Bob's
    // time-outs do not break Ana's run.
    for (int i = 0; i < 5; ++i) {
        h.request(i % 2 == 0 ? kAna : kBob, "step.timeout");
    }
    EXPECT_EQ(h.to(kAna, "lobby.forcedexituser").size(), 1u);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].reason, EndReason::Timeouts);
    EXPECT_EQ(h.results[0].winner, 1);
}

TEST_F(MatchFixture, AMoveClearsTheTimeOutCount) {
    start();
    auto timeOut = [&](int user) { ASSERT_TRUE(h.request(user, "step.timeout")); };
    timeOut(kAna);
    timeOut(kBob);
    timeOut(kAna);
    // Before these drops Ana has two time-outs and Bob one. Two more each would end the match if a
    // move did not clear the count.
    ASSERT_TRUE(h.dropAs(kBob, 0));
    ASSERT_TRUE(h.dropAs(kAna, 1));
    for (int i = 0; i < 2; ++i) {
        timeOut(kBob);
        timeOut(kAna);
    }
    EXPECT_EQ(h.match->state(), Match::State::Running);
}

// ---- the end

TEST_F(MatchFixture, LeavingDuringTheCountdownForfeits) {
    h.match->seat(RoomHarness::player(kAna, "ana"));
    h.match->seat(RoomHarness::player(kBob, "bob"));
    h.clock.advance(2000);
    ASSERT_TRUE(h.match->leave(kAna));
    // Far beyond the end of the countdown, to show that it no longer opens a first turn.
    h.clock.advance(60000);
    EXPECT_EQ(h.count("step.turn"), 0u);
    // Only the player who stays is told of the end.
    EXPECT_TRUE(h.to(kAna, "step.end").empty());
    EXPECT_EQ(h.lastTo(kBob, "step.end")->payload, ints({{"winner", 1}}));
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].reason, EndReason::Forfeit);
    EXPECT_EQ(*h.variables.at("$GS").as<std::string>(), "FINISHED");
}

TEST_F(MatchFixture, EndsWhenTheMoverReachesThePiecesToWin) {
    MatchConfig config = RoomHarness::defaultConfig();
    // Four captured pieces are now enough, so a single line ends the match.
    config.piecesToWin = 4;
    // Replaced before start, so that both players are seated in the new match; the harness keeps
    // serving as its room.
    h.match = std::make_unique<Match>(config, h.clock, h);
    start();
    play({0, 6, 1, 6, 2, 5, 3});
    // Marks where the closing steps begin. $GS was already set when the match started, so the
    // searches for its last change start from here.
    const int ending = indexOf(h.events, "ending");
    EXPECT_LT(indexOf(h.events, "send step.score"), ending);
    EXPECT_LT(ending, indexOf(h.events, "send step.end"));
    EXPECT_LT(indexOf(h.events, "send step.end"), indexOf(h.events, "var $GS", ending));
    EXPECT_LT(indexOf(h.events, "var $GS", ending), indexOf(h.events, "finished"));
    EXPECT_EQ(h.lastTo(kBob, "step.end")->payload, ints({{"winner", 0}}));
    // The opening turn and one after each of the first six drops; the winning drop opens none.
    EXPECT_EQ(h.count("step.turn"), 14u); // seven turns, each to both seats
    // Longer than any turn limit used here, so a timer left running would show up as another
    // step.turn.
    h.clock.advance(100000);
    EXPECT_EQ(h.count("step.turn"), 14u);

    ASSERT_EQ(h.results.size(), 1u);
    const auto& winner = h.results[0].seats[0];
    EXPECT_TRUE(winner.won);
    EXPECT_EQ(winner.captures, 4);
    // The winner takes the whole pot, both bets of 40.
    EXPECT_EQ(winner.coinsWon, 80);
    EXPECT_EQ(winner.pointsAwarded, 80);
    // 150 points before the match and 80 awarded make 230, which reads as level 3 at 30 percent.
    EXPECT_EQ(winner.pointsAfter, 230);
    EXPECT_EQ(winner.level, 3);
    EXPECT_EQ(winner.percent, 30);
    EXPECT_TRUE(winner.levelUp);
    EXPECT_EQ(winner.gamesWon, 1);
    const auto& loser = h.results[0].seats[1];
    EXPECT_FALSE(loser.won);
    EXPECT_EQ(loser.coinsWon, 0);
    EXPECT_EQ(loser.pointsAfter, 150);
    EXPECT_FALSE(loser.levelUp);
    EXPECT_EQ(loser.gamesPlayed, 1);
}

TEST_F(MatchFixture, TheTurnLimitGoesToTheLeaderOrElseSeatOne) {
    MatchConfig config = RoomHarness::defaultConfig();
    // Four drops use up the limit. None of them captures, so there is no leader and seat 1 wins.
    config.maxTurns = 4;
    h.match = std::make_unique<Match>(config, h.clock, h);
    start();
    play({0, 1, 2, 3});
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].reason, EndReason::TurnLimit);
    EXPECT_EQ(h.results[0].winner, 1);
}

// ---- spectators

TEST_F(MatchFixture, SpectatorsSeeEveryStepOfBothSeatsAndMayNotMove) {
    start();
    // The user is added to the harness's list as well as to the match.
    h.spectators.push_back(kSpectator);
    ASSERT_TRUE(h.match->addSpectator(kSpectator));
    const auto* joined = h.lastTo(kSpectator, "addSpectator");
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->payload.getBool("g"));
    EXPECT_EQ(joined->payload.getArray("players").size(), 2u);
    play({0, 6, 1, 6, 2, 5, 3});
    // Both seats' drops reach the spectator, whereas a player gets only the opponent's.
    EXPECT_EQ(h.to(kSpectator, "step.drop").size(), 7u);
    EXPECT_EQ(h.to(kSpectator, "step.score").size(), 1u);
    // The spectator joined after the opening turn, so these are the seven turns that follow the
    // drops.
    EXPECT_EQ(h.to(kSpectator, "step.turn").size(), 7u);
    EXPECT_TRUE(h.to(kSpectator, "special.energy").empty());
    EXPECT_THAT(h.dropAs(kSpectator, 0).reason, HasSubstr("has no seat"));
    // A spectator leaves through the same call as a player, but holds no seat.
    ASSERT_TRUE(h.match->leave(kSpectator));
    EXPECT_FALSE(h.match->isSpectator(kSpectator));
}

} // namespace
} // namespace server::match::test
