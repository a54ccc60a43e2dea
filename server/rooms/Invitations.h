#pragma once

#include "server/lobby/LobbyContext.h"
#include "server/rooms/GameRoom.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

class ExtensionRegistry;
struct ExtensionRequest;
class User;

// Challenges between two players: the inviter waits in a private room with
// the challenge's settings, the invitee is told and answers, and the inviter
// hears the answer. Every invitation ends once: answered, withdrawn with its
// room, or refused when the invitee takes another or goes.
class Invitations {
public:
    static constexpr int notEnoughCoins = 4;
    static constexpr int badParameters = 6;
    static constexpr int busy = 10;
    static constexpr int cancelled = 15;
    static constexpr int unknownNick = 28;
    static constexpr int maxStake = 1000;
    static constexpr int maxPieces = 100;

    // Opens a private room for its owner, who is not seated yet.
    using OpenRoom = std::function<GameRoom&(User& owner, const GameRoom::Settings& settings)>;
    using FindRoom = std::function<GameRoom*(int roomId)>;

    Invitations(LobbyContext context, OpenRoom open, FindRoom find);
    void install(ExtensionRegistry& registry);

    // A seat taken in a game room: its settings are what a revenge replays.
    void seated(const User& user, const GameRoom& room);
    void userRemoving(const User& user);

private:
    struct Pending {
        int inviteeId = 0;
        int inviterId = 0;
        std::string inviterName;
        int roomId = 0;
    };
    void invite(const ExtensionRequest& request);
    void answer(const ExtensionRequest& request);
    std::optional<GameRoom::Settings> settingsOf(const ExtensionRequest& request);
    // A refusal for the user who asked, as the answer the inviter waits for.
    void refuse(const User& user, int code, const std::string& why);
    void tellInviter(const Pending& pending, const std::string& invitee, bool accepted);
    bool inGameRoom(const User& user);
    bool hasCoins(const User& user, int stake);
    // The inviter still waits alone in the invitation's room.
    GameRoom* standing(const Pending& pending);

    LobbyContext context_;
    OpenRoom open_;
    FindRoom find_;
    std::vector<Pending> pending_;
    std::map<int, GameRoom::Settings> lastMatch_;
};

} // namespace server
