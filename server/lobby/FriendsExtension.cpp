/*
 * Answers the client's requests to list, add and remove friends, and pushes a player's changed
 * state to those friends who are online. install ties the three commands to private handlers,
 * which read and write through the stores in the context and reply under the same command name.
 * tellFriends is the one path not started by a friend request: its caller supplies the online and
 * playing state. Who is online is always asked of the zone, while nicknames, points and coins come
 * from the account store.
 */
#include "server/lobby/FriendsExtension.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/ExtensionRegistry.h"
#include "server/Log.h"
#include "server/Messages.h"
#include "server/Room.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/FriendStore.h"
#include "server/lobby/ItemStore.h"
#include "server/lobby/ProgressStore.h"

namespace server {

using netclient::TypedArray;
using netclient::TypedObject;

namespace {

// Keeps the low 32 bits, so a total has to fit an int to reach the client unchanged.
std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

// A text array, or an array of texts: the client's writers may give either.
std::vector<std::string> textsOf(const TypedObject& params, std::string_view key) {
    // A missing key or another type ends as an empty list, and elements of a mixed array that are
    // not texts are dropped.
    if (params.typeOf(key) == netclient::ValueType::TextArray) {
        return params.getTextArray(key);
    }
    std::vector<std::string> out;
    if (params.typeOf(key) == netclient::ValueType::Array) {
        for (const auto& value : params.getArray(key).items()) {
            if (const auto* text = value.as<std::string>()) {
                out.push_back(*text);
            }
        }
    }
    return out;
}

} // namespace

FriendsExtension::FriendsExtension(LobbyContext context)
    : context_(std::move(context)) {}

// The handlers capture this, so the extension must stay alive and in place for as long as the
// registry may call them.
void FriendsExtension::install(ExtensionRegistry& registry) {
    registry.add("lobby.listFriends", [this](const ExtensionRequest& r) { list(r); });
    registry.add("lobby.addFriend", [this](const ExtensionRequest& r) { add(r); });
    registry.add("lobby.removeFriends", [this](const ExtensionRequest& r) { remove(r); });
}

// Takes null for a friend who is offline, which lets list pass its lookup result straight on.
bool FriendsExtension::isPlaying(const User* user) {
    if (user == nullptr) {
        return false;
    }
    for (auto* room : context_.zone.roomsOf(*user)) {
        if (room->isGame()) {
            return true;
        }
    }
    return false;
}

void FriendsExtension::list(const ExtensionRequest& request) {
    TypedArray friends;
    for (const auto id : context_.friends.friendsOf(request.user.accountId())) {
        const auto account = context_.accounts.findById(id);
        // Accounts that are gone or have no nickname yet are left out, since the nickname is what
        // the client sends back to name a friend.
        if (!account || account->nickname.empty()) {
            continue;
        }
        // One lookup settles the online flag, the inventory and isPlaying, so the three agree
        // within an entry.
        const auto* online = context_.zone.findUserByAccount(id);
        TypedArray inventory;
        // Only the skin and colour in use are sent, and only for friends who are online; for the
        // others "inv" is present but empty.
        if (online != nullptr) {
            for (const auto& item : context_.items.inUse(id)) {
                if (item.kind == "skin" || item.kind == "color") {
                    TypedObject inner;
                    inner.putTextArray("types", {item.kind});
                    inner.putText("equipmentgraphic", item.graphic);
                    TypedObject entry;
                    entry.putObject("item", std::move(inner));
                    inventory.add(std::move(entry));
                }
            }
        }
        TypedObject entry;
        entry.putText("nickname", account->nickname);
        entry.putInt("points", narrow(account->points));
        entry.putInt("coins", narrow(account->coins));
        entry.putBool("online", online != nullptr);
        entry.putArray("inv", std::move(inventory));
        entry.putInt("level", narrow(account->level));
        entry.putInt("achievement", narrow(static_cast<std::int64_t>(context_.progress.achieved(id).size())));
        entry.putBool("isPlaying", isPlaying(online));
        entry.putDouble("uid", 0);
        entry.putText("avatar", "");
        friends.add(std::move(entry));
    }
    TypedObject answer;
    answer.putArray("f", std::move(friends));
    context_.zone.sendExtension(request.user, "lobby.listFriends", answer);
}

// The reason goes to the log alone; the client gets the code, under the command it asked with.
void FriendsExtension::fail(const ExtensionRequest& request, const char* command, int code,
                            const std::string& why) {
    Log::info("FriendsExtension", command, request.user.name() + ": " + why);
    TypedObject answer;
    answer.putBool("error", true);
    answer.putInt("idMessage", code);
    context_.zone.sendExtension(request.user, command, answer);
}

void FriendsExtension::add(const ExtensionRequest& request) {
    const auto nick = request.params.getText("n");
    // An empty name is never looked up and ends in the unknownNick answer below.
    const auto other = nick.empty() ? std::nullopt : context_.accounts.findByName(nick);
    if (!other || other->nickname.empty()) {
        fail(request, "lobby.addFriend", unknownNick, "no player \"" + nick + "\"");
    } else if (other->id == request.user.accountId()) {
        fail(request, "lobby.addFriend", notAllowed, "cannot befriend oneself");
    } else if (!context_.friends.add(request.user.accountId(), other->id)) {
        fail(request, "lobby.addFriend", notAllowed, "already friends with " + other->nickname);
    } else {
        // The empty object is the success answer: it must not gain an "error" key, not even a
        // false one.
        context_.zone.sendExtension(request.user, "lobby.addFriend", TypedObject());
    }
}

// Names that are no friend are passed over: the list the client shows may
// be older than the server's.
void FriendsExtension::remove(const ExtensionRequest& request) {
    // Each name stands alone: with one friend and one stranger in the list, the friend is removed
    // and the stranger only logged.
    for (const auto& nick : textsOf(request.params, "n")) {
        const auto other = context_.accounts.findByName(nick);
        if (!other || !context_.friends.remove(request.user.accountId(), other->id)) {
            Log::info("FriendsExtension", "removeFriends",
                      request.user.name() + ": \"" + nick + "\" is no friend");
        }
    }
    // One answer for the whole request, sent even when no name matched.
    context_.zone.sendExtension(request.user, "lobby.removeFriends", TypedObject());
}

// The state comes as arguments because the zone can still hold a user who is on the way out, as
// during ZoneObserver::userRemoving.
void FriendsExtension::tellFriends(std::int64_t account, bool online, bool playing) {
    // Most arrivals have no friend online: ask the cheap question first.
    std::vector<const User*> listeners;
    // Ids of 0 or below stand for no stored account here and get an empty list without a query.
    for (const auto id : account > 0 ? context_.friends.friendsOf(account) : std::vector<std::int64_t>{}) {
        if (const auto* user = context_.zone.findUserByAccount(id)) {
            listeners.push_back(user);
        }
    }
    // The account is read only once a listener is known, and read afresh, so the push carries the
    // stored points and coins of this moment.
    const auto self = listeners.empty() ? std::nullopt : context_.accounts.findById(account);
    if (!self || self->nickname.empty()) {
        return;
    }
    TypedObject push;
    push.putText("nickname", self->nickname);
    push.putInt("points", narrow(self->points));
    push.putInt("coins", narrow(self->coins));
    push.putBool("online", online);
    push.putBool("isPlaying", playing);
    push.putLong("f", 0);
    push.putText("i", "");
    // The frame is built once and shared by all listeners, so it can hold nothing that differs
    // between them.
    context_.zone.sendToAll(listeners, Messages::extension("lobby.updateFriends", push, std::nullopt));
}

} // namespace server
