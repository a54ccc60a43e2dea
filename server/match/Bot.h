#pragma once

#include "netclient/TypedObject.h"
#include "server/match/Board.h"
#include "server/match/BotPlanner.h"
#include "server/match/MatchConfig.h"
#include "server/match/Random.h"
#include "server/match/Scheduler.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace server::match {

// A computer player that behaves as a client: it reads only the messages
// addressed to its user, and sends requests that pass through the same
// checks as anyone's. It moves 1 to 2 s after its turn begins.
class Bot {
public:
    using Send = std::function<void(std::string_view command, const netclient::TypedObject& payload)>;

    static constexpr std::int64_t kThinkMinMs = 1000;
    static constexpr std::int64_t kThinkSpreadMs = 800;
    static constexpr std::int64_t kTargetingMs = 200; // between the check's answer and the special
    static constexpr std::int64_t kBagsDelayMs = 2000;
    static constexpr int kSpecialOneIn = 5;

    Bot(int userId, int energy, Scheduler& scheduler, Random& random, Send send);

    // The computer player as the server seats it: a nickname of its own and
    // a few skills. Its skin and colour are user variables, the server's.
    static PlayerInfo player(int userId);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    void receive(std::string_view command, const netclient::TypedObject& payload);

    std::optional<int> seat() const { return seat_; }
    bool finished() const { return finished_; }

private:
    void onSeats(const netclient::TypedObject& payload);
    void onBags(const netclient::TypedObject& payload);
    void onTurn(const netclient::TypedObject& payload);
    void onCheck(bool allowed);
    void think();
    std::optional<DropRequest> chooseSpecial();
    void later(std::int64_t ms, std::function<void()> fn);
    void sendDrop(const DropRequest& request);

    int userId_;
    int energy_;
    Scheduler& scheduler_;
    Random& random_;
    Send send_;
    BotPlanner planner_;
    std::optional<int> seat_;
    bool roomFull_ = false;
    bool finished_ = false;
    bool myTurn_ = false;
    Board board_;
    std::vector<Skill> skills_;
    std::optional<DropRequest> pendingSpecial_;
    std::vector<TimerId> timers_;
};

} // namespace server::match
