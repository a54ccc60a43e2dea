/*
 * Runs a challenge from one player to another, from the request to the answer. Each open
 * invitation is one entry in pending_, added once names, rooms and purses have passed their checks
 * and the inviter sits in a newly opened private room, and taken out by the invitee's first
 * answer, whatever it says. The room belongs to whoever supplied the open and find callbacks; only
 * its id is kept here, so it is looked up again when the answer comes. A second table, lastMatch_,
 * holds the settings of the last game room per user, for a revenge.
 */
#include "server/rooms/Invitations.h"

#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/ExtensionRegistry.h"
#include "server/Log.h"
#include "server/Room.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/rooms/ZoneTable.h"

#include <algorithm>

namespace server {

using netclient::TypedObject;

namespace {

constexpr const char* logClass = "Invitations";
// The answer the inviter waits for; also every refusal of a challenge.
constexpr const char* answerCommand = "room.inviteresponse";

// Only the first name counts; further names in the array are ignored. A value of another type
// gives nullopt, just as an empty array or an empty first name does.
std::optional<std::string> firstInvitee(const TypedObject& params) {
    if (params.typeOf("invitees") == netclient::ValueType::TextArray) {
        const auto names = params.getTextArray("invitees");
        if (!names.empty() && !names.front().empty()) {
            return names.front();
        }
    }
    return std::nullopt;
}

} // namespace

Invitations::Invitations(LobbyContext context, OpenRoom open, FindRoom find)
    : context_(std::move(context))
    , open_(std::move(open))
    , find_(std::move(find)) {}

void Invitations::install(ExtensionRegistry& registry) {
    registry.add("room.invite", [this](const ExtensionRequest& r) { invite(r); });
    // The incoming request is spelled with a capital R, the outgoing answerCommand without one;
    // they are two different commands.
    registry.add("room.inviteResponse", [this](const ExtensionRequest& r) { answer(r); });
}

void Invitations::seated(const User& user, const GameRoom& room) {
    // Replaces the entry from before, so after a challenge the next revenge repeats that
    // challenge's zone, bet and pieces. The settings are copied because the room may be gone by
    // then.
    lastMatch_[user.id()] = room.settings();
}

void Invitations::userRemoving(const User& user) {
    lastMatch_.erase(user.id());
    // An invitee who goes without answering must not leave the inviter waiting.
    std::vector<Pending> left;
    // Where the leaver was the inviter, the entry is dropped in silence: the invitee's later
    // answer finds nothing and gets the cancelled code.
    for (const auto& pending : pending_) {
        if (pending.inviteeId == user.id()) {
            tellInviter(pending, user.name(), false);
        } else if (pending.inviterId != user.id()) {
            left.push_back(pending);
        }
    }
    pending_ = std::move(left);
}

// The stake, the zone and the pieces to win; a revenge (no zone) plays the
// inviter's last match again, so the invitee's message names a real zone.
std::optional<GameRoom::Settings> Invitations::settingsOf(const ExtensionRequest& request) {
    const auto& params = request.params;
    const auto zone = params.findInteger("ty");
    const auto coins = params.findInteger("coins");
    const auto pieces = params.findInteger("zibs");
    // Allowed are -1 to kZones - 1 for the zone, 0 to 1000 for the coins and 0 to 100 for the
    // pieces, tested before the casts to int. A revenge must send all three as well, although it
    // does not use its coins and pieces.
    if (!zone || !coins || !pieces || *zone < -1 || *zone >= ZoneTable::kZones || *coins < 0 ||
        *coins > maxStake || *pieces < 0 || *pieces > maxPieces) {
        return std::nullopt;
    }
    GameRoom::Settings settings;
    if (*zone == -1) {
        // With an earlier match its bet counts, not the coins sent: a last bet of 200 and coins of
        // 50 give a stake of 200. Without one the defaults stand, zone 0 and bet 0.
        if (const auto last = lastMatch_.find(request.user.id()); last != lastMatch_.end()) {
            settings = last->second;
        }
        settings.subZone = 0;
    } else {
        settings.zone = static_cast<int>(*zone);
        settings.bet = static_cast<int>(*coins);
        settings.piecesToWin = static_cast<int>(*pieces);
    }
    // Set after both branches, because the copied settings of a last match may be those of a
    // public room or one that allows the computer player.
    settings.isPrivate = true;
    settings.challenge = true;
    settings.withBot = false;
    return settings;
}

void Invitations::invite(const ExtensionRequest& request) {
    auto& inviter = request.user;
    const auto name = firstInvitee(request.params);
    const auto settings = settingsOf(request);
    if (!name || !settings) {
        refuse(inviter, badParameters,
               "no invitee, or \"ty\", \"coins\" or \"zibs\" missing or out of range");
        return;
    }
    auto* invitee = context_.zone.findUserByName(*name);
    // The computer player has no account, so it is never asked.
    const bool human = invitee != nullptr && context_.accounts.findById(invitee->accountId()).has_value();
    // A name that has an account but is not in the zone passes here and is refused as busy below;
    // unknownNick is left for names that neither the zone nor the account store knows.
    if (invitee == nullptr && !context_.accounts.findByName(*name)) {
        refuse(inviter, unknownNick, "\"" + *name + "\" is no player");
        return;
    }
    // The test of human must stay first: it is false for a null invitee, which the tests after it
    // dereference.
    if (!human || invitee == &inviter || inGameRoom(*invitee) || inGameRoom(inviter)) {
        refuse(inviter, busy, "\"" + *name + "\" cannot be challenged now");
        return;
    }
    // Compares the resolved bet, since a revenge does not play for the coins in the request.
    // Nothing is taken from either purse here.
    if (!hasCoins(inviter, settings->bet) || !hasCoins(*invitee, settings->bet)) {
        refuse(inviter, notEnoughCoins, "a stake of " + std::to_string(settings->bet) + " is beyond a purse");
        return;
    }
    // The inviter is seated before the invitee hears of the challenge, because standing honours an
    // invitation only while the inviter is in that room.
    auto& room = open_(inviter, *settings);
    room.seat(inviter);
    pending_.push_back({invitee->id(), inviter.id(), inviter.name(), room.room().id()});
    TypedObject push;
    push.putText("inviter", inviter.name());
    push.putInt("coins", settings->bet);
    push.putInt("players", 2);
    push.putInt("ty", settings->zone);
    context_.zone.sendExtension(*invitee, "room.invite", push);
    Log::info(logClass, "invite", inviter.name() + " challenges " + invitee->name());
}

void Invitations::answer(const ExtensionRequest& request) {
    auto& invitee = request.user;
    const auto inviterName = request.params.typeOf("inviter") == netclient::ValueType::Text
                                 ? request.params.getText("inviter")
                                 : std::string();
    const auto* inviter = context_.zone.findUserByName(inviterName);
    // Both ids must match, so a user can answer only invitations addressed to that user. An
    // inviter who is no longer in the zone matches nothing.
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return p.inviteeId == invitee.id() && inviter != nullptr && p.inviterId == inviter->id();
    });
    if (found == pending_.end()) {
        refuse(invitee, cancelled, "no invitation from \"" + inviterName + "\" stands");
        return;
    }
    // Copied before the erase, which invalidates found. With the entry gone this early, the
    // invitation is spent on every path below, and the loop at the end cannot send this inviter a
    // no after the yes.
    const auto pending = *found;
    pending_.erase(found);
    auto* room = standing(pending);
    if (room == nullptr) {
        refuse(invitee, cancelled, "the invitation from " + pending.inviterName + " was withdrawn");
        return;
    }
    if (!request.params.getBool("response", false)) {
        tellInviter(pending, invitee.name(), false);
        return;
    }
    // Rooms and purse may have changed since the invitation, so both are tested again, against the
    // room's own bet. On failure the invitee gets the code and the inviter a plain no.
    if (inGameRoom(invitee) || !hasCoins(invitee, room->settings().bet)) {
        refuse(invitee, inGameRoom(invitee) ? busy : notEnoughCoins, "cannot take the seat");
        tellInviter(pending, invitee.name(), false);
        return;
    }
    room->seat(invitee);
    tellInviter(pending, invitee.name(), true);
    // One match at a time: the other inviters hear no at once.
    std::vector<Pending> others;
    // Empties pending_ and refills it in the old order. If A and B invited X and C invited Y, X's
    // yes to A sends B a no and leaves C's entry.
    std::swap(others, pending_);
    for (const auto& other : others) {
        if (other.inviteeId == invitee.id()) {
            tellInviter(other, invitee.name(), false);
        } else {
            pending_.push_back(other);
        }
    }
}

GameRoom* Invitations::standing(const Pending& pending) {
    auto* room = find_(pending.roomId);
    // A count other than 1 means that the inviter no longer waits alone, so the seat is not given
    // out.
    if (room == nullptr || !room->room().contains(pending.inviterId) || room->room().playerCount() != 1) {
        return nullptr;
    }
    return room;
}

// The error flag sets a refusal apart from the yes or no that tellInviter sends under the same
// command. The reason goes to the log only; the client gets the code.
void Invitations::refuse(const User& user, int code, const std::string& why) {
    Log::info(logClass, "refuse", user.name() + ": " + why);
    TypedObject answer;
    answer.putBool("error", true);
    answer.putInt("idMessage", code);
    context_.zone.sendExtension(user, answerCommand, answer);
}

void Invitations::tellInviter(const Pending& pending, const std::string& invitee, bool accepted) {
    // Looked up by id at the time of the answer; an inviter who has gone is simply not told.
    auto* inviter = context_.zone.findUser(pending.inviterId);
    if (inviter == nullptr) {
        return;
    }
    TypedObject answer;
    answer.putText("invitee", invitee);
    answer.putBool("response", accepted);
    context_.zone.sendExtension(*inviter, answerCommand, answer);
    Log::info(logClass, "answer", invitee + (accepted ? " accepts " : " declines ") + pending.inviterName);
}

bool Invitations::inGameRoom(const User& user) {
    const auto rooms = context_.zone.roomsOf(user);
    return std::any_of(rooms.begin(), rooms.end(), [](const Room* room) { return room->isGame(); });
}

bool Invitations::hasCoins(const User& user, int stake) {
    const auto account = context_.accounts.findById(user.accountId());
    // A purse equal to the stake is enough. A user without an account fails for any stake, even 0.
    return account && account->coins >= stake;
}

} // namespace server
