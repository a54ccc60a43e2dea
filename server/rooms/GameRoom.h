#pragma once

#include "server/lobby/LobbyContext.h"
#include "server/match/Bot.h"
#include "server/match/Match.h"
#include "server/match/Random.h"
#include "server/match/Scheduler.h"
#include "server/rooms/MatchRewards.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Room;
class User;

// One game room with its match: seats users as they join, hands their
// match requests to the match under the seat the server knows them by,
// delivers what the match sends, and seats the computer player when no
// opponent comes. Ends with the room's users back in the lobby.
class GameRoom : public match::MatchListener {
public:
    struct Settings {
        int zone = 0;
        int subZone = 0;
        int bet = 0;
        bool isPrivate = false;
        bool withBot = true;
        // A challenge's own pieces to win; 0 plays the stage's.
        int piecesToWin = 0;
        bool challenge = false;
    };
    struct Services {
        LobbyContext context;
        MatchRewards& rewards;
        match::Scheduler& scheduler;
        match::Random& random;
        // Hands a request to the room later, from the server's loop, as a
        // client's would arrive; dropped when the room is gone by then.
        std::function<void(int roomId, int userId, std::string command, netclient::TypedObject payload)>
            deferRequest;
    };
    static constexpr std::int64_t kBotWaitMs = 5000;
    static constexpr std::string_view kBotName = "zibbot";

    GameRoom(Services services, Room& room, Settings settings, int owner);
    ~GameRoom() override;
    GameRoom(const GameRoom&) = delete;
    GameRoom& operator=(const GameRoom&) = delete;

    Room& room() { return room_; }
    const Settings& settings() const { return settings_; }
    const match::Match& match() const { return *match_; }
    // Open to a second player asking for the same stage.
    bool waitingForOpponent() const;
    bool hasHumans() const;
    // Both seats taken and the match not over: open to spectators.
    bool matchUnderway() const;

    void seat(User& user);
    // Places the user in the room without a seat, to watch both seats.
    void watch(User& user);
    void userLeft(User& user);
    void request(int userId, std::string_view command, const netclient::TypedObject& payload);

    void send(const match::Outgoing& message) override;
    void roomVariable(std::string_view name, const netclient::TypedValue& value) override;
    void coinsChanged(int userId, int delta) override;
    void ending(const match::MatchResult& result) override;
    void finished(const match::MatchResult& result) override;

private:
    match::PlayerInfo playerInfo(const User& user) const;
    void seat(User& user, const match::PlayerInfo& info);
    void seatBot();
    void removeBot();
    std::vector<int> audience(const match::Audience& to) const;
    User* human(int userId) const;

    Services services_;
    Room& room_;
    Settings settings_;
    std::unique_ptr<match::Match> match_;
    std::optional<match::TimerId> botTimer_;
    std::optional<int> botUserId_;
    std::unique_ptr<match::Bot> bot_;
};

} // namespace server
