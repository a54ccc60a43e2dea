/*
 * Plays one seat the way a client would, driven only by the messages passed to receive and by
 * timers. Seat messages tell it its seat and, once the room is full, lead to a request for the
 * bags; each turn message rebuilds the board and, on its own turn, schedules think. A move then
 * goes out either at once as a drop or, for a special, first as a check whose answer triggers the
 * drop. Energy, skills and the pending special are carried between these messages, and the end
 * message stops all further play.
 */
#include "server/match/Bot.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

namespace server::match {

using netclient::TypedArray;
using netclient::TypedObject;

namespace {

const TypedObject* objectAt(const TypedArray& array, std::size_t i) {
    const auto* value = array.at(i);
    return value ? value->as<TypedObject>() : nullptr;
}

// With no slash, find_last_of gives npos and the added 1 wraps to 0, so the whole text is
// compared; "a/b/x" is compared as "x".
std::optional<Special> specialFromGraphic(const std::string& graph) {
    const auto name = graph.substr(graph.find_last_of('/') + 1);
    for (int id = 0; id < kSpecialCount; ++id) {
        if (specialAssetName(static_cast<Special>(id)) == name) {
            return static_cast<Special>(id);
        }
    }
    return std::nullopt;
}

std::optional<Skill> skillFromItem(const TypedObject& item) {
    Skill skill;
    skill.itemId = item.findInteger("id").value_or(0);
    skill.remUses = item.findInteger("remUses").value_or(0);
    // The special and its cost sit in separate benefits, in either order, so the result is decided
    // only after the loop; an item that names no known special is no skill.
    std::optional<Special> special;
    const auto& benefits = item.getArray("benefits");
    for (std::size_t i = 0; i < benefits.size(); ++i) {
        const auto* benefit = objectAt(benefits, i);
        if (!benefit) {
            continue;
        }
        if (benefit->findInteger("type") == 1 && benefit->getText("desc") == "zib.skill") {
            special = specialFromGraphic(benefit->getText("graph"));
        } else if (benefit->findInteger("type") == 2) {
            skill.energyCost = static_cast<int>(benefit->findInteger("intval").value_or(0));
        }
    }
    if (!special) {
        return std::nullopt;
    }
    skill.special = *special;
    return skill;
}

} // namespace

// The scheduler and the random source are held by reference and must outlive the bot, whose
// destructor still calls the scheduler.
Bot::Bot(int userId, int energy, Scheduler& scheduler, Random& random, Send send)
    : userId_(userId)
    , energy_(energy)
    , scheduler_(scheduler)
    , random_(random)
    , send_(std::move(send))
    , planner_(random) {}

PlayerInfo Bot::player(int userId) {
    PlayerInfo info;
    info.userId = userId;
    info.nick = "zibbot";
    info.coins = 1000;
    const Special skills[] = {Special::Anvil, Special::KillOne, Special::Convert, Special::Wind,
                              Special::ZeroGravity};
    for (const auto special : skills) {
        info.skills.push_back(Skill{static_cast<int>(special) + 1, special, 3, defaultEnergyCost(special)});
    }
    return info;
}

Bot::~Bot() {
    // The callbacks capture this, so none may fire once the bot is gone.
    for (auto id : timers_) {
        scheduler_.cancel(id);
    }
}

void Bot::later(std::int64_t ms, std::function<void()> fn) {
    timers_.push_back(scheduler_.after(ms, std::move(fn)));
}

void Bot::receive(std::string_view command, const TypedObject& payload) {
    if (finished_) {
        return;
    }
    if (command == "playerStatus" || command == "newPlayer") {
        onSeats(payload);
    } else if (command == "special.bags") {
        onBags(payload);
    } else if (command == "special.energy" || (command == "special.refill" && payload.getBool("v"))) {
        if (payload.findInteger("p") == seat_) {
            energy_ = static_cast<int>(payload.findInteger("e").value_or(energy_));
        }
    } else if (command == "step.turn") {
        onTurn(payload);
    } else if (command == "special.check") {
        onCheck(payload.getBool("u"));
    } else if (command == "step.end") {
        finished_ = true;
    }
}

void Bot::onSeats(const TypedObject& payload) {
    const auto& players = payload.getArray("players");
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto* entry = objectAt(players, i);
        if (entry && entry->findInteger("player") == userId_) {
            seat_ = static_cast<int>(entry->findInteger("color").value_or(0));
        }
    }
    // "newPlayer" names the second player, "playerStatus" with two entries
    // a room that was waiting for this one: either way the room is full.
    const bool full = payload.has("color") || players.size() == 2;
    // Seat messages can arrive again; the flag keeps the request for the bags to one.
    if (full && !roomFull_) {
        roomFull_ = true;
        later(kBagsDelayMs, [this] { send_("special.bags", TypedObject()); });
    }
}

void Bot::onBags(const TypedObject& payload) {
    skills_.clear();
    const auto& bags = payload.getArray("i");
    for (std::size_t i = 0; i < bags.size(); ++i) {
        const auto* bag = objectAt(bags, i);
        if (!bag || bag->findInteger("p") != seat_) {
            continue;
        }
        const auto& inventory = bag->getArray("inv");
        for (std::size_t k = 0; k < inventory.size(); ++k) {
            if (const auto* item = objectAt(inventory, k)) {
                if (auto skill = skillFromItem(*item)) {
                    skills_.push_back(*skill);
                }
            }
        }
    }
}

void Bot::onTurn(const TypedObject& payload) {
    std::vector<std::string> rows;
    const auto& status = payload.getArray("s");
    for (std::size_t i = 0; i < status.size(); ++i) {
        const auto* text = status.at(i)->as<std::string>();
        // A row that is not text becomes an empty one, so the other rows keep their place.
        rows.push_back(text ? *text : std::string());
    }
    board_ = Board::fromStatus(rows);
    // Without the test of seat_, an unknown seat and a message without "p" would compare equal as
    // two empty optionals.
    myTurn_ = seat_ && payload.findInteger("p") == seat_;
    if (myTurn_) {
        // The bound of below is exclusive, hence the + 1: the delay runs from 1000 to 1800 ms.
        later(kThinkMinMs + random_.below(static_cast<int>(kThinkSpreadMs) + 1), [this] { think(); });
    }
}

std::optional<DropRequest> Bot::chooseSpecial() {
    std::vector<const Skill*> affordable;
    for (const auto& skill : skills_) {
        if (skill.remUses > 0 && energy_ >= skill.energyCost) {
            affordable.push_back(&skill);
        }
    }
    // A special is tried on average one time in five, and only if something is affordable;
    // specialMove may still find no target.
    if (affordable.empty() || random_.below(kSpecialOneIn) != 0) {
        return std::nullopt;
    }
    const Skill* skill =
        affordable[static_cast<std::size_t>(random_.below(static_cast<int>(affordable.size())))];
    return planner_.specialMove(board_, *seat_, skill->special);
}

void Bot::think() {
    if (finished_ || !myTurn_) {
        return;
    }
    // A capture or a block beats any special.
    if (!BotPlanner::captureColumn(board_, *seat_) && !BotPlanner::blockColumn(board_, *seat_)) {
        pendingSpecial_ = chooseSpecial();
    }
    // The drop itself waits for the answer to this check; onCheck sends it, or a plain move if the
    // answer is no.
    if (pendingSpecial_) {
        TypedObject check;
        check.putInt("p", *seat_);
        check.putInt("type", *pendingSpecial_->type);
        send_("special.check", check);
        return;
    }
    sendDrop(planner_.plainMove(board_, *seat_));
}

void Bot::onCheck(bool allowed) {
    if (!pendingSpecial_) {
        return;
    }
    later(kTargetingMs, [this, allowed] {
        if (finished_ || !myTurn_ || !pendingSpecial_) {
            return;
        }
        const DropRequest request = allowed ? *pendingSpecial_ : planner_.plainMove(board_, *seat_);
        if (allowed) {
            // Uses are counted down here because the bags are requested only once; energy is left
            // alone, as the server's energy message sets it.
            for (auto& skill : skills_) {
                if (static_cast<int>(skill.special) == *request.type && skill.remUses > 0) {
                    --skill.remUses;
                    break;
                }
            }
        }
        sendDrop(request);
    });
}

void Bot::sendDrop(const DropRequest& request) {
    // Cleared before sending, so that a turn message delivered from inside send_ is not wiped out.
    // The request passed in must therefore not refer to pendingSpecial_ itself; onCheck hands over
    // a copy.
    pendingSpecial_.reset();
    myTurn_ = false;
    send_("step.drop", request.toPayload());
}

} // namespace server::match
