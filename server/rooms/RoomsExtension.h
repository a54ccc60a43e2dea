#pragma once

#include "server/ZoneObserver.h"
#include "server/lobby/LobbyContext.h"
#include "server/match/Random.h"
#include "server/match/Scheduler.h"
#include "server/rooms/GameRoom.h"
#include "server/rooms/Invitations.h"
#include "server/rooms/MatchRewards.h"

#include <asio/io_context.hpp>
#include <map>
#include <memory>
#include <optional>

namespace server {

class ExtensionRegistry;
struct ExtensionRequest;
class FriendsExtension;

// Game rooms: a player asking for a stage meets one who waits for the same
// stage, or opens a room and waits; the room's match requests go to its
// match; leaving a room gives the forfeit; an empty room goes. Also keeps
// friends told whether a player is in a match.
class RoomsExtension : public ZoneObserver {
public:
    static constexpr int notEnoughCoins = 4;
    static constexpr int kCapacity = 2;
    static constexpr int kTurnSeconds = 25;

    RoomsExtension(LobbyContext context, FriendsExtension& friends, asio::io_context& io,
                   match::Scheduler& scheduler, match::Random& random);
    ~RoomsExtension() override;
    void install(ExtensionRegistry& registry);

    GameRoom* gameRoom(int roomId);
    // Off by default: a player asking for a stage whose only public room is
    // already playing then watches that match instead of opening a room.
    void allowSpectators(bool allowed) { spectatorsAllowed_ = allowed; }
    bool spectatorsAllowed() const { return spectatorsAllowed_; }

    void userJoined(User& user, Room& room) override;
    void userLeft(User& user, Room& room) override;
    void userRemoving(User& user) override;

private:
    struct Ask {
        std::string command;
        std::string roomName;
        GameRoom::Settings settings;
    };
    std::optional<Ask> parse(const ExtensionRequest& request);
    void play(const ExtensionRequest& request);
    void toLobby(const ExtensionRequest& request);
    void matchRequest(const ExtensionRequest& request);
    GameRoom* findOpponent(const GameRoom::Settings& settings, const User& user);
    GameRoom* findMatchToWatch(const GameRoom::Settings& settings, const User& user);
    GameRoom& open(const Ask& ask, User& owner);
    std::string freeName(std::string wanted);
    void removeIfEmpty(int roomId);

    LobbyContext context_;
    FriendsExtension& friends_;
    asio::io_context& io_;
    match::Scheduler& scheduler_;
    match::Random& random_;
    MatchRewards rewards_;
    std::map<int, std::unique_ptr<GameRoom>> rooms_;
    int nextNameNumber_ = 1;
    bool spectatorsAllowed_ = false;
    Invitations invitations_;
};

} // namespace server
