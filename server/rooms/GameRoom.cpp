/*
 * Ties one room to its match: the zone keeps users and membership, the match keeps the rules.
 * Users enter through seat() or watch(), which join the room first and return them to the lobby if
 * the match refuses. Commands pass through request() to the match, whose messages and results come
 * back through send(), ending(), finished() and the like. A computer player may take the free seat
 * after a wait; botUserId_ marks it, and its messages go to bot_ instead of the zone.
 */
#include "server/rooms/GameRoom.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/Log.h"
#include "server/Messages.h"
#include "server/Room.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/ItemStore.h"
#include "server/lobby/Profiles.h"
#include "server/lobby/ProgressStore.h"
#include "server/rooms/ZoneTable.h"

#include <algorithm>

namespace server {

using netclient::TypedArray;
using netclient::TypedObject;

namespace {

constexpr int kDefaultEnergy = 30;
constexpr int kBotSkillItem = 1000;
constexpr int kBotSkillUses = 2;

match::MatchConfig configFor(const GameRoom::Settings& settings, int owner) {
    match::MatchConfig config;
    config.owner = owner;
    config.zone = settings.zone;
    config.subZone = settings.subZone;
    // A positive setting overrides the stage's own number; zero or less falls back to the zone
    // table.
    config.piecesToWin = settings.piecesToWin > 0 ? settings.piecesToWin
                                                  : ZoneTable::piecesToWin(settings.zone, settings.subZone);
    config.bet = settings.bet;
    config.zibs = settings.piecesToWin;
    config.custom = settings.challenge;
    return config;
}

// Tries each special's asset name in turn; an unknown name gives nothing, and playerInfo() then
// leaves that item out.
std::optional<match::Special> specialNamed(const std::string& name) {
    for (int id = 0; id < match::kSpecialCount; ++id) {
        const auto special = static_cast<match::Special>(id);
        if (match::specialAssetName(special) == name) {
            return special;
        }
    }
    return std::nullopt;
}

TypedObject botVariables(const std::string& name, int roomId) {
    TypedObject u;
    u.putInt("c", 0);
    u.putInt("cr", 0);
    u.putText("n", name);
    u.putIntArray("a", {0, 0});
    u.putIntArray("p", {250, 3, 50});
    u.putInt("gp", 0);
    u.putInt("gw", 0);
    u.putInt("rk", 0);
    TypedObject skin;
    skin.putText("desc", "zib.skin");
    skin.putInt("type", 1);
    skin.putText("graph", "assets/collections/items/skin1");
    TypedObject colour;
    colour.putText("desc", "zib.color");
    colour.putInt("type", 3);
    colour.putText("strval", "purple");
    TypedArray benefits;
    benefits.add(std::move(skin));
    benefits.add(std::move(colour));
    TypedObject uc;
    uc.putDouble("f", -1);
    uc.putBool("ab", true);
    uc.putShort("af", 0);
    TypedObject r;
    r.putInt("i", roomId);
    r.putInt("l", Zone::lobbyId);
    TypedObject vars;
    vars.putObject("u", std::move(u));
    vars.putObject("uc", std::move(uc));
    vars.putArray("ben", std::move(benefits));
    vars.putDouble("userId", 0);
    vars.putObject("r", std::move(r));
    return vars;
}

// A spectator plays nothing; its client still asks for both seats' bags
// during the countdown, which changes nothing.
bool spectatorMay(std::string_view command) {
    const bool plays = command.starts_with("step.") || command.starts_with("special.");
    return !plays || command == "special.bags";
}

} // namespace

GameRoom::GameRoom(Services services, Room& room, Settings settings, int owner)
    : services_(std::move(services))
    , room_(room)
    , settings_(settings)
    , match_(std::make_unique<match::Match>(configFor(settings, owner), services_.scheduler, *this)) {}

GameRoom::~GameRoom() {
    // The pending callback captures this, so it must be cancelled before the room goes.
    if (botTimer_) {
        services_.scheduler.cancel(*botTimer_);
    }
    bot_.reset();
    match_.reset();
}

bool GameRoom::waitingForOpponent() const {
    return !settings_.isPrivate && match_->state() == match::Match::State::Waiting &&
           room_.playerCount() == 1;
}

bool GameRoom::hasHumans() const {
    // Spectators count as humans too. While there is no bot, botUserId_ is empty and equals no id,
    // so every member counts.
    return std::any_of(room_.members().begin(), room_.members().end(),
                       [&](const Room::Member& m) { return m.user->id() != botUserId_; });
}

bool GameRoom::matchUnderway() const {
    const auto state = match_->state();
    return state == match::Match::State::Countdown || state == match::Match::State::Running;
}

match::PlayerInfo GameRoom::playerInfo(const User& user) const {
    match::PlayerInfo info;
    info.userId = user.id();
    info.nick = user.name();
    info.energy = kDefaultEnergy;
    // Without an account, coins and points keep the defaults of PlayerInfo.
    if (const auto account = services_.context.accounts.findById(user.accountId())) {
        info.coins = static_cast<int>(account->coins);
        info.points = static_cast<int>(account->points);
    }
    for (const auto& item : services_.context.items.inUse(user.accountId())) {
        if (item.kind == "energy") {
            // An energy item in use replaces the default energy; if there are several, the last
            // one listed counts.
            info.energy = item.value;
        } else if (const auto special = item.kind == "skill" ? specialNamed(item.name) : std::nullopt) {
            info.skills.push_back({item.entryId, *special, item.remUses, item.value});
        }
    }
    return info;
}

void GameRoom::seat(User& user) {
    seat(user, playerInfo(user));
}

void GameRoom::seat(User& user, const match::PlayerInfo& info) {
    // Seat 0 is filled first. The zone gets the seat number plus one, so seats 0 and 1 join as 1
    // and 2, while watch() joins with 0.
    const int seatNumber = match_->userAt(0) ? 1 : 0;
    // Read before the join, which adds this user to the members.
    const bool first = room_.members().empty();
    services_.context.zone.join(user, room_, seatNumber + 1);
    // The user is already in the room by now, so a refusal has to move them back to the lobby.
    if (const auto outcome = match_->seat(info); !outcome) {
        Log::warn("GameRoom", "seat", outcome.reason);
        services_.context.zone.join(user, services_.context.zone.lobby());
        return;
    }
    if (first && settings_.withBot) {
        botTimer_ = services_.scheduler.after(kBotWaitMs, [this] {
            // Cleared first, so the destructor does not cancel a timer that has already run. The
            // room is then checked again, because an opponent may have come or the player left
            // during the wait.
            botTimer_.reset();
            if (waitingForOpponent()) {
                seatBot();
            }
        });
    }
}

// The room-joined event must come first: the client empties its seats on
// entering a game room and fills them from the spectator answer.
void GameRoom::watch(User& user) {
    auto& zone = services_.context.zone;
    zone.join(user, room_, 0, true);
    if (const auto outcome = match_->addSpectator(user.id()); !outcome) {
        Log::warn("GameRoom", "watch", outcome.reason);
        zone.join(user, zone.lobby());
        return;
    }
    Log::info("GameRoom", "watch", "room " + std::to_string(room_.id()) + ": " + user.name() + " watches");
}

void GameRoom::seatBot() {
    auto& zone = services_.context.zone;
    std::string name(kBotName);
    // Another user may already hold the plain name, perhaps a bot in another room; in room 12 this
    // one then gets "12" appended.
    if (zone.findUserByName(name) != nullptr) {
        name += std::to_string(room_.id());
    }
    auto* user = zone.addUser(name, User::player, -room_.id(), nullptr);
    if (user == nullptr) {
        Log::warn("GameRoom", "bot",
                  "room " + std::to_string(room_.id()) + ": no user id left for the computer player");
        return;
    }
    user->setVariables(botVariables(name, room_.id()));
    // Set before seat() is called, so whatever the match sends during seating already reaches the
    // bot and not the zone.
    botUserId_ = user->id();
    const int botId = user->id();
    // Its requests go the way a client's do: later, and through the same checks.
    bot_ = std::make_unique<match::Bot>(botId, kDefaultEnergy, services_.scheduler, services_.random,
                                        [defer = services_.deferRequest, roomId = room_.id(),
                                         botId](std::string_view command, const TypedObject& payload) {
                                            // The request carries the room's id instead of a
                                            // pointer, so it can be deferred without tying it to
                                            // this object's lifetime. The command is copied into a
                                            // string, as a view might not outlast the call.
                                            defer(roomId, botId, std::string(command), payload);
                                        });
    match::PlayerInfo info;
    info.userId = botId;
    info.nick = name;
    info.energy = kDefaultEnergy;
    for (const auto special :
         {match::Special::Anvil, match::Special::Fart, match::Special::Convert, match::Special::Wind}) {
        // Adding the special's number gives each skill its own entry id: special 3 becomes 1003.
        info.skills.push_back({kBotSkillItem + static_cast<int>(special), special, kBotSkillUses,
                               match::defaultEnergyCost(special)});
    }
    Log::info("GameRoom", "bot", "room " + std::to_string(room_.id()) + ": " + name + " takes the free seat");
    seat(*user, info);
}

void GameRoom::removeBot() {
    if (!botUserId_) {
        return;
    }
    // Cleared first: removing the user brings its departure back here.
    const int id = *botUserId_;
    botUserId_.reset();
    services_.context.zone.removeUser(id);
}

void GameRoom::userLeft(User& user) {
    // A refusal is just logged, since the user is leaving either way.
    if (const auto outcome = match_->leave(user.id()); !outcome) {
        Log::info("GameRoom", "leave", outcome.reason);
    }
    // A bot is not left alone: once no human player or spectator remains, it goes too.
    if (!hasHumans()) {
        removeBot();
    }
}

void GameRoom::request(int userId, std::string_view command, const TypedObject& payload) {
    if (!room_.contains(userId)) {
        Log::warn("GameRoom", std::string(command),
                  "user " + std::to_string(userId) + " is not in room " + std::to_string(room_.id()));
        return;
    }
    // Membership is checked first, then the spectator's limits, and only then does the match see
    // the command. Each refusal is logged and nothing is sent back from here.
    if (match_->isSpectator(userId) && !spectatorMay(command)) {
        Log::warn("GameRoom", std::string(command),
                  "user " + std::to_string(userId) + " only watches room " + std::to_string(room_.id()) +
                      ", refused");
        return;
    }
    if (const auto outcome = match_->handle(userId, command, payload); !outcome) {
        Log::warn("GameRoom", std::string(command), outcome.reason);
    }
}

std::vector<int> GameRoom::audience(const match::Audience& to) const {
    std::vector<int> out;
    switch (to.kind) {
    case match::Audience::Kind::Seat:
        // An empty seat adds nobody, so the message then has no receiver.
        if (const auto user = match_->userAt(to.id)) {
            out.push_back(*user);
        }
        break;
    case match::Audience::Kind::Room:
    case match::Audience::Kind::Spectators:
        for (const auto& member : room_.members()) {
            if (to.kind == match::Audience::Kind::Room || member.isSpectator) {
                out.push_back(member.user->id());
            }
        }
        break;
    case match::Audience::Kind::User:
        out.push_back(to.id);
        break;
    }
    // Someone who has left the room hears nothing more of it.
    std::erase_if(out, [&](int id) { return !room_.contains(id); });
    return out;
}

User* GameRoom::human(int userId) const {
    // An empty botUserId_ equals no id, so without a bot every id goes on to the zone's lookup.
    // Callers must expect null, for the bot as well as for a user not found.
    if (userId == botUserId_) {
        return nullptr;
    }
    return services_.context.zone.findUser(userId);
}

void GameRoom::send(const match::Outgoing& message) {
    std::vector<const User*> receivers;
    for (const int id : audience(message.to)) {
        // The bot has no connection: it gets the command and payload directly, while the humans
        // are gathered so that one message is built for all of them.
        if (id == botUserId_) {
            if (bot_) {
                bot_->receive(message.command, message.payload);
            }
        } else if (const auto* user = human(id)) {
            receivers.push_back(user);
        }
    }
    if (!receivers.empty()) {
        services_.context.zone.sendToAll(receivers,
                                         Messages::extension(message.command, message.payload, room_.id()));
    }
}

void GameRoom::roomVariable(std::string_view name, const netclient::TypedValue& value) {
    TypedObject change;
    change.put(name, value);
    // The flag travels in the same change as the state, so both are set by a single call.
    if (name == "$GS" && value.as<std::string>() && *value.as<std::string>() == "RUNNING") {
        change.putBool("started", true);
    }
    services_.context.zone.setRoomVariables(room_, change);
}

void GameRoom::coinsChanged(int userId, int delta) {
    auto* user = human(userId);
    // The bot and users without a positive account id have no stored coins to change.
    if (user == nullptr || user->accountId() <= 0) {
        return;
    }
    if (!services_.context.accounts.addCoins(user->accountId(), delta)) {
        Log::error("GameRoom", "coins", user->name() + ": the change was not written");
        return;
    }
    // Reached only after the write succeeded, so a failed change never leads to a refresh.
    Profiles::refresh(services_.context, *user);
}

// The first win of a stage is told before "step.end", so the client keeps it
// for the end pop-up.
void GameRoom::ending(const match::MatchResult& result) {
    // The winner must be a valid index into the seats, as it is used directly.
    const auto& winner = result.seats[static_cast<std::size_t>(result.winner)];
    auto* user = human(winner.userId);
    if (result.custom || user == nullptr || user->accountId() <= 0) {
        return;
    }
    // Told only when the store answers true. Stage 3 of zone 2, for example, is sent as
    // "scenario.2_3".
    if (services_.context.progress.completeStage(user->accountId(), {result.zone, result.subZone})) {
        TypedObject push;
        push.putText("desc",
                     "scenario." + std::to_string(result.zone) + "_" + std::to_string(result.subZone));
        services_.context.zone.sendExtension(*user, "lobby.actionCompleted", push);
    }
}

void GameRoom::finished(const match::MatchResult& result) {
    // Rewards are applied while the players are still in the room, before the moves below.
    for (const auto& seat : result.seats) {
        if (auto* user = human(seat.userId)) {
            services_.rewards.apply(*user, seat);
        }
    }
    // Everyone goes back to the lobby: the client's end pop-up asks nothing
    // of the server and expects to be taken out of the finished room.
    std::vector<int> members;
    // The ids are copied first because each move to the lobby changes the member list, which must
    // not happen while it is being walked.
    for (const auto& member : room_.members()) {
        members.push_back(member.user->id());
    }
    auto& zone = services_.context.zone;
    for (const int id : members) {
        // Looked up again for each id, since an earlier move may have changed who is here. The bot
        // gives null and is left to removeBot().
        if (auto* user = human(id); user != nullptr && room_.contains(id)) {
            zone.join(*user, zone.lobby());
        }
    }
    // Does nothing if the bot already went when the last human left.
    removeBot();
}

} // namespace server
