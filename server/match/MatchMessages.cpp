/*
 * Builds the payload bodies the match sends, one static function per message, with no state kept
 * between calls. The functions fill a fresh TypedObject under short wire keys and return it.
 * Nested lists are built inner first and then moved into their parent, so a moved-from local must
 * not be read again. The helpers at the top shape the repeated parts: string lists, line cells and
 * the items of a bag. The command name and the audience are up to the caller.
 */
#include "server/match/MatchMessages.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

namespace server::match {

using netclient::TypedArray;
using netclient::TypedObject;
using netclient::TypedValue;

namespace {

TypedArray textArray(const std::vector<std::string>& texts) {
    TypedArray out;
    for (const auto& text : texts) {
        out.add(TypedValue(text));
    }
    return out;
}

TypedArray lineArray(const Line& line) {
    TypedArray cells;
    for (const auto& cell : line) {
        TypedObject entry;
        entry.putInt("r", cell.r);
        entry.putInt("c", cell.c);
        cells.add(TypedValue(std::move(entry)));
    }
    return cells;
}

// The shared base of a benefit; skillItem adds the key that carries its value, "graph" or
// "intval", before moving it into the list.
TypedObject benefit(const char* desc, int type) {
    TypedObject out;
    out.putText("desc", desc);
    out.putInt("type", type);
    return out;
}

TypedObject skillItem(const Skill& skill) {
    TypedObject item;
    item.putLong("id", skill.itemId);
    item.putArray("types", textArray({"skill"}));
    item.putLong("remUses", skill.remUses);
    TypedArray benefits;
    TypedObject graphic = benefit("zib.skill", 1);
    graphic.putText("graph", "assets/collections/items/" + std::string(specialAssetName(skill.special)));
    benefits.add(TypedValue(std::move(graphic)));
    TypedObject cost = benefit("zib.energy", 2);
    cost.putInt("intval", skill.energyCost);
    benefits.add(TypedValue(std::move(cost)));
    item.putArray("benefits", std::move(benefits));
    return item;
}

} // namespace

// "color" is the seat, written here as an int, while newPlayer writes the same key as a byte.
TypedObject MatchMessages::playerStatus(bool spectator, const std::vector<SeatEntry>& seats) {
    TypedObject out;
    out.putBool("g", spectator);
    TypedArray players;
    for (const auto& entry : seats) {
        TypedObject player;
        player.putInt("player", entry.userId);
        player.putInt("color", entry.seat);
        players.add(TypedValue(std::move(player)));
    }
    out.putArray("players", std::move(players));
    return out;
}

TypedObject MatchMessages::newPlayer(int seat, int userId) {
    TypedObject out;
    out.putByte("color", static_cast<std::int8_t>(seat));
    out.putInt("player", userId);
    return out;
}

TypedObject MatchMessages::turn(int seat, int round, const std::vector<std::string>& status) {
    TypedObject out;
    out.putByte("p", static_cast<std::int8_t>(seat));
    out.putInt("r", round);
    out.putArray("s", textArray(status));
    return out;
}

TypedObject MatchMessages::score(int seat, int zib, int total, const std::vector<ScoreRound>& rounds) {
    TypedObject out;
    // "player" carries the seat here, unlike in playerStatus and newPlayer, where the key holds a
    // user id.
    out.putInt("player", seat);
    out.putInt("zib", zib);
    out.putInt("total", total);
    TypedArray scores;
    // A round holds lines and a line holds cells, so one round with two lines of four gives one
    // entry whose "lines" has two arrays of four objects.
    for (const auto& round : rounds) {
        TypedObject entry;
        entry.putInt("points", round.points);
        entry.putInt("combo", round.combo);
        TypedArray lines;
        for (const auto& line : round.lines) {
            lines.add(TypedValue(lineArray(line)));
        }
        entry.putArray("lines", std::move(lines));
        scores.add(TypedValue(std::move(entry)));
    }
    out.putArray("scores", std::move(scores));
    return out;
}

TypedObject MatchMessages::reset() {
    TypedObject out;
    out.putBool("reset", true);
    return out;
}

TypedObject MatchMessages::end(int winner) {
    TypedObject out;
    out.putInt("winner", winner);
    return out;
}

TypedObject MatchMessages::energy(int energy, int seat) {
    TypedObject out;
    out.putInt("e", energy);
    out.putInt("p", seat);
    return out;
}

TypedObject MatchMessages::check(bool allowed) {
    TypedObject out;
    out.putBool("u", allowed);
    return out;
}

TypedObject MatchMessages::refillDone(int energy, int seat) {
    TypedObject out;
    out.putBool("v", true);
    out.putInt("e", energy);
    out.putInt("p", seat);
    return out;
}

// Shares the "v" key with refillDone, which tells the two answers apart; energy and seat are
// absent here.
TypedObject MatchMessages::refillRefused(const std::string& error) {
    TypedObject out;
    out.putBool("v", false);
    out.putText("err", error);
    return out;
}

TypedObject MatchMessages::bags(const std::array<const std::vector<Skill>*, 2>& skills) {
    TypedArray bags;
    for (int seat = 0; seat < 2; ++seat) {
        // A null pointer leaves the seat out, so with only seat 1 filled the list has one entry
        // with p 1; the seat is known by "p", not by the position.
        if (!skills[seat]) {
            continue;
        }
        TypedArray inventory;
        for (const auto& skill : *skills[seat]) {
            // Used-up skills are dropped, but the bag itself still goes out, with an empty "inv"
            // if none remain.
            if (skill.remUses > 0) {
                inventory.add(TypedValue(skillItem(skill)));
            }
        }
        TypedObject bag;
        bag.putInt("p", seat);
        bag.putArray("inv", std::move(inventory));
        bags.add(TypedValue(std::move(bag)));
    }
    TypedObject out;
    out.putArray("i", std::move(bags));
    return out;
}

TypedObject MatchMessages::settings(const MatchConfig& config, int pot, const std::vector<std::string>& nicks,
                                    const std::vector<std::int64_t>& socialIds) {
    TypedObject out;
    out.putInt("o", config.owner);
    out.putInt("ba", pot);
    out.putInt("be", config.bet);
    out.putInt("ty", config.zone);
    out.putInt("sty", config.subZone);
    // The raw setting, so 0 goes out when the zone table decides; piecesToWin holds the resolved
    // number.
    out.putInt("zibs", config.zibs);
    out.putBool("c", config.custom);
    out.putTextArray("n", nicks);
    out.putLongArray("g", socialIds);
    return out;
}

TypedObject MatchMessages::forcedExit() {
    return TypedObject();
}

} // namespace server::match
