/*
 * Keeps the table of open game rooms, rooms_, and steers users and their requests into them. A
 * request to play goes through parse to play, which tries a waiting opponent first, then a match
 * to watch, and opens a new room last; challenges reach the same open through a callback given to
 * invitations_. Match commands go on to the GameRoom of the room they were sent to. Joins and
 * leaves are passed to friends, invitations and games, and a room left empty is removed in a later
 * turn of the io loop.
 */
#include "server/rooms/RoomsExtension.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/ExtensionRegistry.h"
#include "server/Log.h"
#include "server/Room.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/FriendsExtension.h"
#include "server/rooms/ZoneTable.h"

#include <asio/post.hpp>

namespace server {

using netclient::TypedObject;

// The parameter is moved into context_, so rewards_ and invitations_ take their copies from the
// member. It has to be declared before them in the class, because members are initialised in
// declaration order.
RoomsExtension::RoomsExtension(LobbyContext context, FriendsExtension& friends, asio::io_context& io,
                               match::Scheduler& scheduler, match::Random& random)
    : context_(std::move(context))
    , friends_(friends)
    , io_(io)
    , scheduler_(scheduler)
    , random_(random)
    , rewards_(context_, friends)
    , invitations_(
          context_,
          [this](User& owner, const GameRoom::Settings& settings) -> GameRoom& {
              // Since the command is not "room.new", open makes up a numbered name. The room comes
              // back without its owner seated; Invitations does that itself.
              return open(Ask{"room.invite", {}, settings}, owner);
          },
          [this](int roomId) { return gameRoom(roomId); }) {}

RoomsExtension::~RoomsExtension() = default;

void RoomsExtension::install(ExtensionRegistry& registry) {
    registry.add("room.new", [this](const ExtensionRequest& r) { play(r); });
    // Both commands run play, but the command is kept in the Ask: a refusal for lack of coins goes
    // back under it, and open takes the client's room name only for "room.new".
    registry.add("room.playScenario", [this](const ExtensionRequest& r) { play(r); });
    registry.add("room.lobby", [this](const ExtensionRequest& r) { toLobby(r); });
    invitations_.install(registry);
    for (const char* prefix : {"step.", "special.", "sync.", "game."}) {
        registry.addPrefix(prefix, [this](const ExtensionRequest& r) { matchRequest(r); });
    }
}

GameRoom* RoomsExtension::gameRoom(int roomId) {
    const auto it = rooms_.find(roomId);
    return it == rooms_.end() ? nullptr : it->second.get();
}

std::optional<RoomsExtension::Ask> RoomsExtension::parse(const ExtensionRequest& request) {
    const auto& params = request.params;
    const auto coins = params.findInteger("coins");
    const auto zone = params.findInteger("type");
    const auto stage = params.findInteger("stype");
    // The stage has an upper limit here but the zone has none, because a zone past the end is
    // moved back below and not rejected.
    if (!coins || !zone || !stage || *coins < 0 || *zone < 0 || *stage < 0 || *stage >= ZoneTable::kStages) {
        Log::warn("RoomsExtension", std::string(request.command),
                  request.user.name() +
                      ": \"coins\", \"type\" or \"stype\" missing or out of range, ignored");
        return std::nullopt;
    }
    Ask ask;
    ask.command = std::string(request.command);
    ask.settings.zone = static_cast<int>(*zone);
    ask.settings.subZone = static_cast<int>(*stage);
    // The next stage after the last one is the last one again.
    if (ask.settings.zone >= ZoneTable::kZones) {
        // An ask for zone kZones, stage 0 becomes zone kZones - 1, stage kStages - 1.
        ask.settings.zone = ZoneTable::kZones - 1;
        ask.settings.subZone = ZoneTable::kStages - 1;
    }
    // The smaller value is picked in 64 bits before the cast to int: 2,500,000 coins become a bet
    // of 1,000,000.
    ask.settings.bet = static_cast<int>(std::min<std::int64_t>(*coins, 1'000'000));
    ask.settings.isPrivate = params.getBool("private");
    ask.roomName = params.getText("roomName");
    return ask;
}

void RoomsExtension::play(const ExtensionRequest& request) {
    const auto ask = parse(request);
    if (!ask) {
        return;
    }
    const auto account = context_.accounts.findById(request.user.accountId());
    // A private ask skips this search, and findMatchToWatch turns it down too, so it can only open
    // a room of its own.
    auto* waiting = ask->settings.isPrivate ? nullptr : findOpponent(ask->settings, request.user);
    // Watching costs nothing, so the purse is not checked for it.
    if (auto* watched = waiting ? nullptr : findMatchToWatch(ask->settings, request.user)) {
        watched->watch(request.user);
        return;
    }
    // Who joins a waiting room plays for that room's bet: an ask for 50 that meets a room with a
    // bet of 200 needs 200 coins.
    const int stake = waiting ? waiting->settings().bet : ask->settings.bet;
    if (!account || account->coins < stake) {
        Log::info("RoomsExtension", ask->command,
                  request.user.name() + ": not enough coins for " + std::to_string(stake));
        TypedObject answer;
        answer.putBool("error", true);
        answer.putInt("idMessage", notEnoughCoins);
        context_.zone.sendExtension(request.user, ask->command, answer);
        return;
    }
    // Success has no answer of its own: the room join is the answer.
    if (waiting != nullptr) {
        waiting->seat(request.user);
    } else {
        open(*ask, request.user).seat(request.user);
    }
}

GameRoom* RoomsExtension::findOpponent(const GameRoom::Settings& settings, const User& user) {
    // The first room that fits is taken. Bets are not compared, which is why play tests the purse
    // against the room's bet and not the one asked for.
    for (auto& [id, room] : rooms_) {
        const auto& theirs = room->settings();
        if (room->waitingForOpponent() && !room->room().contains(user.id()) && theirs.zone == settings.zone &&
            theirs.subZone == settings.subZone) {
            return room.get();
        }
    }
    return nullptr;
}

// Private rooms are never watched: their players chose each other.
GameRoom* RoomsExtension::findMatchToWatch(const GameRoom::Settings& settings, const User& user) {
    if (!spectatorsAllowed_ || settings.isPrivate) {
        return nullptr;
    }
    for (auto& [id, room] : rooms_) {
        const auto& theirs = room->settings();
        if (!theirs.isPrivate && room->matchUnderway() && !room->room().contains(user.id()) &&
            theirs.zone == settings.zone && theirs.subZone == settings.subZone) {
            return room.get();
        }
    }
    return nullptr;
}

GameRoom& RoomsExtension::open(const Ask& ask, User& owner) {
    // The counter moves on only when a name is generated; a name chosen by the client leaves it
    // alone.
    const auto wanted = ask.command == "room.new" && !ask.roomName.empty()
                            ? ask.roomName
                            : ZoneTable::name(ask.settings.zone) + std::to_string(nextNameNumber_++);
    auto& room = context_.zone.createRoom(freeName(wanted), std::string(Zone::gameGroup), true, kCapacity);
    TypedObject settings;
    settings.putInt("o", owner.id());
    settings.putInt("ba", 0);
    settings.putInt("be", ask.settings.bet);
    settings.putInt("ty", ask.settings.zone);
    settings.putInt("sty", ask.settings.subZone);
    settings.putInt("zibs", ask.settings.piecesToWin);
    settings.putBool("c", ask.settings.challenge);
    settings.putTextArray("n", {owner.name()});
    settings.putLongArray("g", {0});
    TypedObject u;
    u.putInt("owner", owner.id());
    TypedObject vars;
    vars.putObject("r", std::move(settings));
    vars.putObject("u", std::move(u));
    vars.putBool("started", false);
    vars.putInt("timeTurn", kTurnSeconds);
    // Set before anyone is seated, so the variables are in place when the owner joins.
    room.setVariables(vars);
    GameRoom::Services services{context_, rewards_, scheduler_, random_,
                                [this](int roomId, int userId, std::string command, TypedObject payload) {
                                    // asio::post never runs the handler inside this call, so a
                                    // request made while the match is still at work does not
                                    // re-enter it. The handler owns the command and payload, and
                                    // keeps the room's id, not a pointer, because the room may be
                                    // removed before it runs.
                                    asio::post(io_, [this, roomId, userId, command = std::move(command),
                                                     payload = std::move(payload)] {
                                        if (auto* game = gameRoom(roomId)) {
                                            game->request(userId, command, payload);
                                        }
                                    });
                                }};
    auto game = std::make_unique<GameRoom>(std::move(services), room, ask.settings, owner.id());
    auto& ref = *game;
    // The caller seats users only after this, and userJoined and matchRequest find the game
    // through this table. The reference stays valid after the move, since only the pointer to the
    // game changes hands.
    rooms_.emplace(room.id(), std::move(game));
    Log::info("RoomsExtension", "open",
              "room " + std::to_string(room.id()) + " \"" + room.name() + "\" for " + owner.name());
    return ref;
}

// The client ignores a suggested name, so a taken one gets a number instead of an error.
std::string RoomsExtension::freeName(std::string wanted) {
    auto taken = [&](const std::string& name) {
        for (auto& [id, room] : rooms_) {
            if (room->room().name() == name) {
                return true;
            }
        }
        return false;
    };
    // Each try starts from the name first wanted: with "Duel" and "Duel-2" taken the result is
    // "Duel-3", not "Duel-2-3". Only names of rooms in rooms_ are compared.
    const auto base = wanted;
    for (int n = 2; taken(wanted); ++n) {
        wanted = base + "-" + std::to_string(n);
    }
    return wanted;
}

// Also from the lobby itself: joining again brings a confused client back.
void RoomsExtension::toLobby(const ExtensionRequest& request) {
    auto& zone = context_.zone;
    // A user already in the lobby is taken out first, so that the join below is a new one.
    if (zone.lobby().contains(request.user.id())) {
        zone.leave(request.user, zone.lobby());
    }
    zone.join(request.user, zone.lobby());
}

void RoomsExtension::matchRequest(const ExtensionRequest& request) {
    // The room comes from the request and the player from the user who sent it, never from a field
    // in the parameters.
    auto* game = request.room ? gameRoom(request.room->id()) : nullptr;
    if (game == nullptr) {
        Log::warn("RoomsExtension", std::string(request.command),
                  request.user.name() + ": not sent to a game room, ignored");
        return;
    }
    game->request(request.user.id(), request.command, request.params);
}

void RoomsExtension::userJoined(User& user, Room& room) {
    // Rooms without a game, such as the lobby, give null here, so passing through them leaves the
    // settings for a revenge as they were.
    if (const auto* game = gameRoom(room.id())) {
        invitations_.seated(user, *game);
    }
    if (room.isGame() || room.id() == Zone::lobbyId) {
        friends_.tellFriends(user.accountId(), true, room.isGame());
    }
}

void RoomsExtension::userLeft(User& user, Room& room) {
    auto* game = gameRoom(room.id());
    if (game == nullptr) {
        return;
    }
    game->userLeft(user);
    const int id = room.id();
    // Put off because the room and its game are still in use during this call. Someone may join
    // before the handler runs, so removeIfEmpty looks at the members again.
    asio::post(io_, [this, id] { removeIfEmpty(id); });
}

void RoomsExtension::userRemoving(User& user) {
    invitations_.userRemoving(user);
    friends_.tellFriends(user.accountId(), false, false);
}

void RoomsExtension::removeIfEmpty(int roomId) {
    auto* game = gameRoom(roomId);
    // Several leaves can queue several checks for one room; those after the removal find no game
    // and stop here.
    if (game == nullptr || !game->room().members().empty()) {
        return;
    }
    // The game goes before its room: GameRoom holds a reference to the Room, which must still
    // exist while the game's destructor runs.
    rooms_.erase(roomId);
    context_.zone.removeRoom(roomId);
    Log::debug("RoomsExtension", "remove", "room " + std::to_string(roomId));
}

} // namespace server
