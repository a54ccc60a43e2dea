#pragma once

#include "netclient/TypedObject.h"
#include "server/match/Board.h"
#include "server/match/DropRequest.h"
#include "server/match/MatchConfig.h"
#include "server/match/MatchListener.h"
#include "server/match/MatchMessages.h"
#include "server/match/Outcome.h"
#include "server/match/Scheduler.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace server::match {

// One game room's match, without sockets: the server tells it who sits,
// watches, leaves and what each user asks, and it answers through the
// listener. Time comes only from the scheduler. Every input is checked
// against the seat it comes from; a refused one changes nothing (save a
// special that ends the turn, as its reason says) and returns the reason.
class Match {
public:
    enum class State { Waiting, Countdown, Running, Finished };

    Match(MatchConfig config, Scheduler& scheduler, MatchListener& listener);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // Seats the player in the first free seat; the second fills the room
    // and starts the countdown.
    Outcome seat(const PlayerInfo& player);
    Outcome addSpectator(int userId);
    // A seated player leaving a full room forfeits, even during the countdown.
    Outcome leave(int userId);
    // One extension request of a user in the room, by command name.
    Outcome handle(int userId, std::string_view command, const netclient::TypedObject& payload);

    Outcome drop(int seat, const DropRequest& request);
    Outcome timeout(int seat);

    State state() const { return state_; }
    const Board& board() const { return board_; }
    int turnSeat() const { return turnSeat_; }
    std::optional<int> seatOf(int userId) const;
    std::optional<int> userAt(int seat) const;
    bool isSpectator(int userId) const;
    int energy(int seat) const { return seats_.at(seat)->energy; }
    int captures(int seat) const { return seats_.at(seat)->captures; }
    int points(int seat) const { return seats_.at(seat)->points; }
    const MatchConfig& config() const { return config_; }

private:
    struct SeatState {
        PlayerInfo player;
        int energy = 0;
        int captures = 0;
        int points = 0;
        int coins = 0;
        int timeouts = 0;
        bool refilled = false;
    };

    static Outcome refuse(std::string_view operation, const std::string& details);
    void send(Audience to, std::string command, netclient::TypedObject payload);
    std::vector<MatchMessages::SeatEntry> seatEntries() const;

    void fillRoom();
    void start();
    void beginTurn(int seat);
    void cancelTimers();

    Outcome playSpecial(int seat, const DropRequest& request);
    void scoreMove(int seat, bool zeroGravity);
    void credit(int seat, const std::vector<ScoreRound>& rounds);
    void endMove(int seat, int energyBefore, bool alwaysTellEnergy);
    void forward(int seat, const DropRequest& request);
    Skill* usableSkill(int seat, int type);

    Outcome checkSpecial(int userId, const netclient::TypedObject& payload);
    Outcome refill(int userId);
    Outcome bags(int userId);

    void finish(int winner, EndReason reason, std::optional<int> leaver = std::nullopt);
    int leaderAtTurnLimit() const;
    MatchResult buildResult(int winner, EndReason reason) const;

    MatchConfig config_;
    Scheduler& scheduler_;
    MatchListener& listener_;
    State state_ = State::Waiting;
    Board board_;
    std::array<std::optional<SeatState>, 2> seats_;
    std::vector<int> spectators_;
    int turnSeat_ = -1;
    int round_ = 0;
    std::optional<TimerId> startTimer_;
    std::optional<TimerId> turnTimer_;
    // How long the clients will be busy playing back what this move sent,
    // added to the next turn's allowance.
    std::int64_t playbackMs_ = 0;
};

} // namespace server::match
