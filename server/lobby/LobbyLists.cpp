/*
 * Answers the lobby's list requests, each with one extension message to the user who asked.
 * install() ties command names to handlers; a handler checks its parameters, reads the ranking or
 * progress store and packs the rows into an answer sent under the same command name. Requests with
 * unusable parameters are logged and get no answer. The two ranking handlers share
 * rankingAnswer(), the two achievement handlers share achievementRecord(). The one write is the
 * announced mark, set once the unread achievements are collected.
 */
#include "server/lobby/LobbyLists.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/ExtensionRegistry.h"
#include "server/Log.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/Achievements.h"
#include "server/lobby/Calendar.h"
#include "server/lobby/ProgressStore.h"
#include "server/lobby/RankingStore.h"

namespace server {

using netclient::TypedArray;
using netclient::TypedObject;

namespace {

// The store sums in 64 bits and the answer carries 32-bit integers. Values up to 2147483647 pass
// unchanged.
std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

// Rows keep the store's order, best points first. No rank field is sent, so a player's place is
// the position in the list.
TypedObject rankingAnswer(const std::vector<RankingStore::Row>& rows, const std::string& type,
                          const Calendar::Day& today) {
    TypedArray list;
    for (const auto& row : rows) {
        TypedObject entry;
        entry.putText("nickname", row.nickname);
        entry.putInt("wonCoins", narrow(row.wonCoins));
        entry.putInt("wonGames", narrow(row.wonGames));
        entry.putInt("wonPoints", narrow(row.wonPoints));
        entry.putInt("level", narrow(row.level));
        list.add(std::move(entry));
    }
    TypedObject answer;
    answer.putArray("ranking", std::move(list));
    answer.putText("type", type);
    // Months go out counted from 0, while today.month counts from 1. In January (1) the two lines
    // give 0 and (1 + 10) % 12 = 11, December; in March (3) they give 2 and 1. Adding 10 instead
    // of subtracting 2 keeps the remainder from going negative.
    answer.putInt("currentMonth", today.month - 1);
    answer.putInt("previousMonth", (today.month + 10) % 12);
    return answer;
}

TypedObject achievementRecord(const Achievements::Entry& entry, bool achieved) {
    TypedObject out;
    out.putText("id", entry.id);
    out.putBool("achieved", achieved);
    out.putText("image", Achievements::image(entry));
    out.putInt("points", entry.points);
    out.putText("title", entry.title);
    out.putText("desc", entry.desc);
    return out;
}

} // namespace

// Apart from the clock, the context holds references: the copy points at the same zone and stores,
// which must outlive this object.
LobbyLists::LobbyLists(LobbyContext context)
    : context_(std::move(context)) {}

// The handlers capture this, so the object must stay alive and at its address for as long as the
// registry may call them.
void LobbyLists::install(ExtensionRegistry& registry) {
    registry.add("lobby.rankingusers", [this](const ExtensionRequest& r) { ranking(r); });
    registry.add("lobby.rankingusersbyweek", [this](const ExtensionRequest& r) { rankingByWeek(r); });
    registry.add("lobby.unreadAchievements", [this](const ExtensionRequest& r) { unreadAchievements(r); });
    registry.add("lobby.completedAchievements",
                 [this](const ExtensionRequest& r) { completedAchievements(r); });
    registry.add("lobby.firedActions", [this](const ExtensionRequest& r) { firedActions(r); });
    registry.add("social.unfired", [this](const ExtensionRequest& r) { socialUnfired(r); });
}

void LobbyLists::ranking(const ExtensionRequest& request) {
    const auto type = request.params.getText("type");
    const auto today = Calendar::fromEpochMs(context_.wallClockMs());
    if (type == "total") {
        context_.zone.sendExtension(request.user, "lobby.rankingusers",
                                    rankingAnswer(context_.ranking.rows(), type, today));
    } else if (type == "current") {
        // The week is found by the pair of week number and year, so a match counts here only if it
        // was recorded with the same pair that Calendar gives for today.
        const auto week = std::pair(Calendar::week(today), today.year);
        context_.zone.sendExtension(request.user, "lobby.rankingusers",
                                    rankingAnswer(context_.ranking.rows(week), type, today));
    } else {
        Log::warn("LobbyLists", "rankingusers",
                  request.user.name() + ": unknown type \"" + type + "\", ignored");
    }
}

// The screen keeps the label it set for a chosen week when the answer's
// type is neither "current" nor "total".
void LobbyLists::rankingByWeek(const ExtensionRequest& request) {
    const auto week = request.params.findInteger("w");
    const auto year = request.params.findInteger("y");
    // The range is checked before the casts to int below, so no large value can be cut down to a
    // valid week. A valid week without matches is not refused: it gets an answer with an empty
    // list.
    if (!week || !year || *week < 0 || *week > 53 || *year < 1970 || *year > 9999) {
        Log::warn("LobbyLists", "rankingusersbyweek",
                  request.user.name() + ": no valid \"w\" and \"y\", ignored");
        return;
    }
    const auto rows = context_.ranking.rows(std::pair(static_cast<int>(*week), static_cast<int>(*year)));
    context_.zone.sendExtension(
        request.user, "lobby.rankingusersbyweek",
        rankingAnswer(rows, "previous", Calendar::fromEpochMs(context_.wallClockMs())));
}

// Each achievement is announced once: what this answer lists is marked read.
void LobbyLists::unreadAchievements(const ExtensionRequest& request) {
    TypedArray unread;
    for (const auto& achieved : context_.progress.achieved(request.user.accountId())) {
        const auto* entry = Achievements::find(achieved.id);
        // A stored id that the achievement table does not know has no title or image to send, so
        // it is left out.
        if (entry != nullptr && !achieved.announced) {
            unread.add(achievementRecord(*entry, true));
        }
    }
    // This must follow the loop, which reads the flags. It marks all of the account's rows, so a
    // second request right after this one gets an empty list.
    context_.progress.markAnnounced(request.user.accountId());
    TypedObject answer;
    answer.putArray("ua", std::move(unread));
    context_.zone.sendExtension(request.user, "lobby.unreadAchievements", answer);
}

// Walks the whole achievement table instead of the player's rows, so achievements not yet reached
// are sent too, with achieved false, and the order is the table's.
void LobbyLists::completedAchievements(const ExtensionRequest& request) {
    const auto achieved = context_.progress.achieved(request.user.accountId());
    TypedArray all;
    for (const auto& entry : Achievements::table()) {
        const bool reached = std::any_of(achieved.begin(), achieved.end(),
                                         [&](const ProgressStore::Achieved& a) { return a.id == entry.id; });
        all.add(achievementRecord(entry, reached));
    }
    TypedObject answer;
    answer.putArray("ca", std::move(all));
    context_.zone.sendExtension(request.user, "lobby.completedAchievements", answer);
}

void LobbyLists::firedActions(const ExtensionRequest& request) {
    const auto type = request.params.getText("ty");
    if (type != "scenario") {
        Log::warn("LobbyLists", "firedActions",
                  request.user.name() + ": unknown \"ty\" \"" + type + "\", ignored");
        return;
    }
    TypedArray fired;
    for (const auto& stage : context_.progress.stages(request.user.accountId())) {
        TypedObject entry;
        // Stage 3 of zone 2 becomes "scenario.2_3".
        entry.putText("desc", "scenario." + std::to_string(stage.zone) + "_" + std::to_string(stage.subZone));
        fired.add(std::move(entry));
    }
    TypedObject answer;
    answer.putText("ty", type);
    answer.putArray("fa", std::move(fired));
    context_.zone.sendExtension(request.user, "lobby.firedActions", answer);
}

// The list is always empty, but the answer is still sent, so the request does not go without a
// reply.
void LobbyLists::socialUnfired(const ExtensionRequest& request) {
    TypedObject answer;
    answer.putArray("unfired", TypedArray());
    context_.zone.sendExtension(request.user, "social.unfired", answer);
}

} // namespace server
