/*
 * Checks the server's match messages and passes them to the match screen, sends moves and requests
 * to the room, and answers questions about the current room. The handlers that touch the screen
 * get it from matchScreen, read the fields into optionals and give up on a message whose required
 * fields are missing or out of range. Turns, drops, scores and the end become GameStep values for
 * GameView::nextStep, while seats, energy and bags go to the screen directly. Everything hangs on
 * the shared cont pointer and its ROOM; without them the screen handlers drop their message and
 * the room queries return zero or empty results.
 */
#include "orvex/business/SrvGameBusiness.h"

#include "ZiboMobileiOS.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/GameView.h"
#include "orvex/views/MatchBoard.h"
#include "runtime/core/Log.h"

#include <climits>
#include <cstdint>

namespace orvex {

namespace {

using netclient::TypedArray;
using netclient::TypedObject;

constexpr const char* logClass = "SrvGameBusiness";

// A missing or mistyped setting reads as 0, with a log line.
int setting(const netclient::TypedObject* settings, const char* key) {
    // matchSettings has already logged why there is no object, so a second line is not needed.
    if (settings == nullptr) {
        return 0;
    }
    const auto value = settings->findInteger(key);
    if (!value) {
        runtime::Log::warn(logClass, "matchSettings",
                           std::string("no whole number \"") + key + "\" in \"r\"");
    }
    return static_cast<int>(value.value_or(0));
}

void drop(const char* operation, const std::string& why) {
    runtime::Log::warn(logClass, operation, why + "; dropped");
}

// An integer the answer must carry, read from any width.
std::optional<int> integer(const TypedObject& params, const char* key) {
    const auto value = params.findInteger(key);
    // The range is tested before the cast, so 2147483648 is refused instead of turning into some
    // other int.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// An empty optional is no seat either, so callers may dereference the value once this has returned
// true.
bool isSeat(const std::optional<int>& seat) {
    return seat && (*seat == 0 || *seat == 1);
}

// A present key that is not an integer spoils the step; an absent one is just absent.
bool optionalInteger(const TypedObject& params, const char* key, std::optional<int>& into) {
    if (!params.has(key)) {
        return true;
    }
    // With "r" set to a text, into ends up empty and the result is false; with no "r" at all, into
    // stays as it was and the result is true.
    into = integer(params, key);
    return into.has_value();
}

// One bad cell refuses the whole line, since a line with a gap would mark the wrong cells. An
// empty array is accepted as an empty line.
std::optional<ScoreLine> readLine(const netclient::TypedValue& value) {
    const auto* cells = value.as<TypedArray>();
    if (cells == nullptr) {
        return std::nullopt;
    }
    ScoreLine line;
    for (const auto& item : cells->items()) {
        const auto* cell = item.as<TypedObject>();
        const auto r = cell ? integer(*cell, "r") : std::nullopt;
        const auto c = cell ? integer(*cell, "c") : std::nullopt;
        if (!r || !c) {
            return std::nullopt;
        }
        line.push_back({*r, *c});
    }
    return line;
}

// One score body: "reset", or the scoring seat's totals and its scores.
std::optional<GameStep> readScoreBody(const TypedObject& body, const std::string& kind) {
    GameStep step;
    // Presence alone decides, whatever the value, and it is tested first: a reset needs no seat or
    // totals, and its step type replaces the kind the caller asked for.
    if (body.has("reset")) {
        step.stepType = "reset";
        return step;
    }
    step.stepType = kind;
    const auto player = integer(body, "player");
    const auto zib = integer(body, "zib");
    const auto total = integer(body, "total");
    if (!isSeat(player) || !zib || !total || body.typeOf("scores") != netclient::ValueType::Array) {
        return std::nullopt;
    }
    for (const auto& item : body.getArray("scores").items()) {
        const auto* entry = item.as<TypedObject>();
        const auto points = entry ? integer(*entry, "points") : std::nullopt;
        const auto combo = entry ? integer(*entry, "combo") : std::nullopt;
        // For a value that is no object, points is already empty, so the test stops before entry
        // is dereferenced.
        if (!points || !combo || entry->typeOf("lines") != netclient::ValueType::Array) {
            return std::nullopt;
        }
        // The seat and the two totals belong to the body but are copied into each score, so a
        // StepScore can be used without its neighbours.
        StepScore score{*player, *zib, *total, *points, *combo, {}};
        for (const auto& lineValue : entry->getArray("lines").items()) {
            auto line = readLine(lineValue);
            if (!line) {
                return std::nullopt;
            }
            score.lines.push_back(std::move(*line));
        }
        step.scores.push_back(std::move(score));
    }
    return step;
}

// More lenient than readScoreBody: an item is never refused. Missing parts stay empty, a missing
// id becomes 0, and the first entry of "types" sets the kind, which in turn decides which benefit
// fields are read.
BagItem readBagItem(const TypedObject& item) {
    BagItem out;
    out.id = item.findInteger("id").value_or(0);
    if (item.typeOf("types") == netclient::ValueType::Array && !item.getArray("types").empty()) {
        if (const auto* kind = item.getArray("types").at(0)->as<std::string>()) {
            out.kind = *kind;
        }
    }
    // Borrowed pointers into the item, used only within this call. Values that are not objects are
    // left out, so front() below is the first usable benefit and not always the first in the
    // array.
    std::vector<const TypedObject*> benefits;
    if (item.typeOf("benefits") == netclient::ValueType::Array) {
        for (const auto& value : item.getArray("benefits").items()) {
            if (const auto* benefit = value.as<TypedObject>()) {
                benefits.push_back(benefit);
            }
        }
    }
    const auto text = [](const TypedObject& benefit, const char* key) -> std::optional<std::string> {
        if (benefit.typeOf(key) != netclient::ValueType::Text) {
            return std::nullopt;
        }
        return benefit.getText(key);
    };
    if (out.kind == "skill") {
        out.remUses = item.findInteger("remUses");
        // A skill is spread over several benefits: type 1 gives the description and graphic, type
        // 2 the energy. If a type occurs twice, the later one overwrites the earlier.
        for (const auto* benefit : benefits) {
            const auto type = integer(*benefit, "type");
            if (type == 1) {
                out.desc = text(*benefit, "desc");
                out.graph = text(*benefit, "graph");
            } else if (type == 2) {
                out.energy = integer(*benefit, "intval");
            }
        }
        return out;
    }
    // The remaining kinds take everything from their first benefit. An unknown kind, or an item
    // with no benefits, returns with just its id and kind; this also keeps front() off an empty
    // vector.
    if (benefits.empty() || (out.kind != "color" && out.kind != "skin" && out.kind != "energy")) {
        return out;
    }
    const auto& first = *benefits.front();
    out.type = integer(first, "type");
    out.desc = text(first, "desc");
    if (out.kind == "color") {
        out.name = text(first, "strval");
    } else if (out.kind == "skin") {
        out.graph = text(first, "graph");
    } else {
        out.energy = integer(first, "intval");
    }
    return out;
}

} // namespace

// Gate for the handlers that touch the match screen. The pointer is borrowed from cont->GAME and
// must be tested for null; the reason for a null is already logged. A non-null result also means
// that cont and cont->ROOM are set, which is why callers can use cont afterwards without testing
// it.
GameView* SrvGameBusiness::matchScreen(const char* operation) {
    if (cont == nullptr || !cont->GAME) {
        drop(operation, "no match screen");
        return nullptr;
    }
    if (!cont->ROOM || !cont->ROOM->isGame()) {
        drop(operation, "not in a game room");
        return nullptr;
    }
    return cont->GAME.get();
}

// A missing controller counts as a failed status, so callers need only one test.
bool SrvGameBusiness::checked(const TypedObject& params) {
    return cont != nullptr && cont->checkStatus(params);
}

void SrvGameBusiness::onMessage(const TypedObject& params) {
    runtime::Log::info(logClass, "onMessage",
                       "id=" + std::to_string(params.findInteger("id").value_or(-1)) +
                           " msg=" + params.getText("message"));
}

void SrvGameBusiness::onNewPlayer(const TypedObject& params) {
    runtime::Log::info(logClass, "onNewPlayer");
    auto* game = matchScreen("onNewPlayer");
    // The screen is tested first, so checkStatus does not run for a message that arrives outside a
    // match.
    if (game == nullptr || !checked(params)) {
        return;
    }
    const auto seat = integer(params, "color");
    const auto user = params.findInteger("player");
    if (!isSeat(seat) || !user) {
        drop("onNewPlayer", "no seat and user id");
        return;
    }
    game->controlUserRoom(*seat, *user);
    game->updatePlayersInfo();
}

void SrvGameBusiness::onPlayerStatus(const TypedObject& params) {
    runtime::Log::info(logClass, "onPlayerStatus");
    auto* game = matchScreen("onPlayerStatus");
    if (game == nullptr || !checked(params)) {
        return;
    }
    if (params.typeOf("players") != netclient::ValueType::Array) {
        drop("onPlayerStatus", "no array \"players\"");
        return;
    }
    const bool guest = params.getBool("g", false);
    // The guest calls enclose the seating: setGuest comes before any seat is filled,
    // setGuestInWaitingMode after the seats are set and the player info is updated.
    if (guest) {
        game->setGuest();
    }
    // Without a user, me is -1 and is not expected to match an entry. With entries 41 on seat 0
    // and 57 on seat 1, a user with id 57 gets mySeat 1; a user in neither entry, such as a guest,
    // keeps seat 0.
    const std::int64_t me = cont->USER ? cont->USER->id() : -1;
    int mySeat = 0;
    for (const auto& value : params.getArray("players").items()) {
        const auto* entry = value.as<TypedObject>();
        const auto seat = entry ? integer(*entry, "color") : std::nullopt;
        const auto user = entry ? entry->findInteger("player") : std::nullopt;
        // A bad entry costs only itself; the other players are still seated.
        if (!isSeat(seat) || !user) {
            runtime::Log::warn(logClass, "onPlayerStatus", "an entry without seat and user id; skipped");
            continue;
        }
        game->controlUserRoom(*seat, *user);
        if (*user == me) {
            mySeat = *seat;
        }
    }
    // Runs once after the loop, because the user's own seat is known only when all entries have
    // been seen.
    game->setPlayer(mySeat);
    game->updatePlayersInfo();
    if (guest) {
        game->setGuestInWaitingMode();
    }
}

void SrvGameBusiness::onGameStart(const TypedObject& params) {
    runtime::Log::info(logClass, "onGameStart");
    checked(params);
}
void SrvGameBusiness::onGameStartCancel(const TypedObject& params) {
    runtime::Log::info(logClass, "onGameStartCancel");
    checked(params);
}
void SrvGameBusiness::onStepStart(const TypedObject& params) {
    runtime::Log::info(logClass, "onStepStart");
    checked(params);
}
void SrvGameBusiness::onKillPlayer(const TypedObject&) {
    runtime::Log::info(logClass, "onKillPlayer");
}

void SrvGameBusiness::onStepTurn(const TypedObject& params) {
    runtime::Log::info(logClass, "onStepTurn");
    auto* game = matchScreen("onStepTurn");
    if (game == nullptr || !checked(params)) {
        return;
    }
    GameStep step;
    const auto seat = integer(params, "p");
    const auto round = integer(params, "r");
    if (!isSeat(seat) || !round || params.typeOf("s") != netclient::ValueType::Array) {
        drop("onStepTurn", "no seat, turn counter and board");
        return;
    }
    for (const auto& value : params.getArray("s").items()) {
        const auto* row = value.as<std::string>();
        // A row that is not text becomes an empty string instead of being skipped, so later rows
        // keep their index when validStatus looks at the board.
        step.s.push_back(row != nullptr ? *row : std::string());
    }
    if (!MatchBoard::validStatus(step.s)) {
        drop("onStepTurn", "a board that is not seven rows of seven cells");
        return;
    }
    // The seat and round are filled in after the board has passed, and the step is handed over
    // complete or not at all.
    step.playerTurn = *seat;
    step.round = *round;
    game->nextStep("turn", std::move(step));
}

void SrvGameBusiness::onStepDrop(const TypedObject& params) {
    runtime::Log::info(logClass, "onStepDrop");
    auto* game = matchScreen("onStepDrop");
    if (game == nullptr) {
        return;
    }
    GameStep step;
    const auto column = integer(params, "c");
    const auto seat = integer(params, "p");
    std::optional<int> type;
    // The optionalInteger calls fill the step while they test it. The chain stops at the first
    // failure, which can leave the step half filled, but it is then discarded with the return.
    if (!column || !isSeat(seat) || !optionalInteger(params, "type", type) ||
        !optionalInteger(params, "r", step.r) || !optionalInteger(params, "nr", step.nr) ||
        !optionalInteger(params, "nc", step.nc) || !optionalInteger(params, "d", step.d)) {
        drop("onStepDrop", "no column and seat, or a target that is not a whole number");
        return;
    }
    // The mere presence of "type" makes a drop special, and only a special drop may use column -1.
    // So c = -1 with type = 4 passes, c = -1 without a type is dropped, and c equal to columnCount
    // is dropped either way. A type must lie in 0 to 10.
    step.special = type.has_value();
    const int lowest = step.special ? -1 : 0;
    if (*column < lowest || *column >= MatchBoard::columnCount || (type && (*type < 0 || *type > 10))) {
        drop("onStepDrop", "column " + std::to_string(*column) + " or special " +
                               std::to_string(type.value_or(0)) + " is not on the board");
        return;
    }
    step.c = *column;
    step.p = *seat;
    // A plain drop carries type -1, which lies outside the range accepted for specials.
    step.type = type.value_or(-1);
    game->nextStep("drop", std::move(step));
}

void SrvGameBusiness::onStepScore(const TypedObject& params) {
    runtime::Log::info(logClass, "onStepScore");
    queueScoreBody(params, "scores", "onStepScore");
}

void SrvGameBusiness::onStepScoreCompose(const TypedObject& params) {
    runtime::Log::info(logClass, "onStepScoreCompose");
    // Up to two steps are queued from one message, the "u" body always before the "d" body. Each
    // is checked by itself, so a bad "u" does not hold back a good "d"; a key that is absent or no
    // object is passed over.
    for (const auto& [key, kind] : {std::pair{"u", "scoresUp"}, std::pair{"d", "scoresDown"}}) {
        if (params.typeOf(key) == netclient::ValueType::Object) {
            queueScoreBody(params.getObject(key), kind, "onStepScoreCompose");
        }
    }
}

// Shared end of both score messages. The kind names the step type unless the body is a reset;
// operation is there for the log lines, so that a dropped score shows which message it came in.
void SrvGameBusiness::queueScoreBody(const TypedObject& body, const std::string& kind,
                                     const char* operation) {
    auto* game = matchScreen(operation);
    if (game == nullptr) {
        return;
    }
    auto step = readScoreBody(body, kind);
    if (!step) {
        drop(operation, "a score without its seat, totals, points, combo and cells");
        return;
    }
    // Copied beforehand because stepType is part of the step that the next call moves from. It is
    // taken from the step and not from kind, as readScoreBody may have made it "reset".
    const std::string type = step->stepType;
    game->nextStep(type, std::move(*step));
}

void SrvGameBusiness::onStepEnd(const TypedObject& params) {
    runtime::Log::info(logClass, "onStepEnd");
    auto* game = matchScreen("onStepEnd");
    if (game == nullptr) {
        return;
    }
    // The winner need only be a whole number: it is not held to seats 0 and 1, and any other value
    // goes on to GameStep::end unchanged.
    const auto winner = integer(params, "winner");
    if (!winner) {
        drop("onStepEnd", "no winner");
        return;
    }
    game->nextStep("end", GameStep::end(*winner));
}

void SrvGameBusiness::onMouseMove(const TypedObject&) {
    SrvController::notHandledYet(logClass, "onMouseMove", SrvController::dispatching());
}
void SrvGameBusiness::onMouseUp(const TypedObject&) {
    SrvController::notHandledYet(logClass, "onMouseUp", SrvController::dispatching());
}
void SrvGameBusiness::onMouseDown(const TypedObject&) {
    SrvController::notHandledYet(logClass, "onMouseDown", SrvController::dispatching());
}
void SrvGameBusiness::onSyncReady() {
    SrvController::notHandledYet(logClass, "onSyncReady", SrvController::dispatching());
}

void SrvGameBusiness::onSpecialSelected(const TypedObject& params) {
    runtime::Log::info(logClass, "onSpecialSelected");
    if (auto* game = matchScreen("onSpecialSelected")) {
        // A missing "u" counts as false, so the screen gets an answer in either case.
        game->onSpecialSelected(params.getBool("u", false));
    }
}

void SrvGameBusiness::onSpecialRefill(const TypedObject& params) {
    runtime::Log::info(logClass, "onSpecialRefill");
    auto* game = matchScreen("onSpecialRefill");
    // The root is needed for the alerts and their texts, so without it even the energy update is
    // skipped.
    if (game == nullptr || game->ROOT == nullptr) {
        return;
    }
    auto& root = *game->ROOT;
    // On success the energy is applied only if both numbers are usable, but the completion alert
    // appears regardless. A missing "v" counts as a failure.
    if (params.getBool("v", false)) {
        const auto energy = integer(params, "e");
        const auto seat = integer(params, "p");
        if (energy && isSeat(seat)) {
            game->onSpecialEnergy(*seat, *energy);
        }
        root.showAlertWarning(root.lang("REFILL_COMPLETE"));
        return;
    }
    // Two error codes have an alert of their own; any other text, including an empty one, ends
    // here with nothing shown.
    const auto error = params.getText("err");
    if (error == "NOT_ENOUGH_COINS") {
        PopUpOptions options;
        options.myType = "buyCoins";
        // The callback holds root by reference and runs after this handler has returned, so the
        // root must outlive the popup.
        options.callback = [&root](runtime::Event& event) { root.checkGetCoins(&event); };
        root.showAlertWarning(root.lang("NOT_ENOUGH_COINS_MSG"), options, root.lang("GET_MORE_COINS"));
    } else if (error == "CANT_REFILL_TWICE") {
        root.showAlertWarning(root.lang("CANT_REFILL_TWICE"));
    }
}

void SrvGameBusiness::onSpecialEnergy(const TypedObject& params) {
    runtime::Log::info(logClass, "onSpecialEnergy");
    auto* game = matchScreen("onSpecialEnergy");
    const auto energy = integer(params, "e");
    const auto seat = integer(params, "p");
    // An unusable "e" or "p" is ignored without a log line; only a missing screen is logged, by
    // matchScreen.
    if (game == nullptr || !energy || !isSeat(seat)) {
        return;
    }
    game->onSpecialEnergy(*seat, *energy);
}

void SrvGameBusiness::onSpecialBags(const TypedObject& params) {
    runtime::Log::info(logClass, "onSpecialBags");
    auto* game = matchScreen("onSpecialBags");
    if (game == nullptr) {
        return;
    }
    std::vector<SpecialBag> bags;
    // With no array "i" the list stays empty and is still passed on below, so the screen hears of
    // every message that gets this far.
    if (params.typeOf("i") == netclient::ValueType::Array) {
        for (const auto& value : params.getArray("i").items()) {
            const auto* entry = value.as<TypedObject>();
            if (entry == nullptr) {
                continue;
            }
            SpecialBag bag;
            // A bag without a readable seat is kept and marked with -1, so whoever uses the bags
            // must expect that value. Other numbers are passed on without a seat check.
            bag.seat = integer(*entry, "p").value_or(-1);
            if (entry->typeOf("inv") == netclient::ValueType::Array) {
                for (const auto& item : entry->getArray("inv").items()) {
                    if (const auto* object = item.as<TypedObject>()) {
                        bag.inv.push_back(readBagItem(*object));
                    }
                }
            }
            bags.push_back(std::move(bag));
        }
    }
    game->onSpecialBags(bags);
}

// Searches the current room only, so a user who has left gives nullopt, the same as having no
// room.
std::optional<UserInfo> SrvGameBusiness::getUserInfo(std::int64_t id, int pos) {
    if (cont == nullptr || !cont->ROOM) {
        return std::nullopt;
    }
    for (const auto& user : cont->ROOM->users()) {
        if (user->id() == id) {
            auto info = SrvLobbyBusiness::getUserInfoLobby(*user);
            // The privilege is set separately because it comes from the controller and the user's
            // shared entry, not from the lobby conversion.
            info.privilegeId = cont->getUserPrivilege(user);
            (void)pos;
            return info;
        }
    }
    return std::nullopt;
}

const netclient::TypedObject* SrvGameBusiness::matchSettings() {
    if (cont == nullptr || !cont->ROOM) {
        runtime::Log::warn(logClass, "matchSettings", "no current room");
        return nullptr;
    }
    if (cont->ROOM->variables().typeOf("r") != netclient::ValueType::Object) {
        runtime::Log::warn(logClass, "matchSettings", "room " + cont->ROOM->name() + " has no object \"r\"");
        return nullptr;
    }
    // This points into the room's own variables and copies nothing. Use it at once and do not keep
    // it: it is good only while the room and that variable stay in place.
    return &cont->ROOM->variables().getObject("r");
}

int SrvGameBusiness::getActUsersRoom() {
    // The 0 can mean an empty count or no room at all; the same goes for the capacity below.
    return cont && cont->ROOM ? cont->ROOM->userCount() : 0;
}

int SrvGameBusiness::getMaxUsersRoom() {
    return cont && cont->ROOM ? cont->ROOM->capacity() : 0;
}

int SrvGameBusiness::getBetCoins() {
    // Looks the settings up anew on each call, so a changed room variable is picked up. No room,
    // no "r" or no whole number all give 0.
    return setting(matchSettings(), "be");
}

int SrvGameBusiness::getBagCoins() {
    return setting(matchSettings(), "ba");
}

std::vector<int> SrvGameBusiness::getMatchType() {
    // Fetched once for the three values, so a missing room is logged once and not three times; the
    // result is then {0, 0, 0}. Callers depend on the order ty, sty, zibs.
    const auto* settings = matchSettings();
    return {setting(settings, "ty"), setting(settings, "sty"), setting(settings, "zibs")};
}

std::string SrvGameBusiness::getNameRoom() {
    return cont && cont->ROOM ? cont->ROOM->name() : std::string();
}

void SrvGameBusiness::sendStepDrop(int column, int seat, bool special,
                                   const std::optional<SpecialData>& data) {
    netclient::TypedObject params;
    params.putInt("c", column);
    params.putInt("p", seat);
    // Uses the keys that onStepDrop reads. If special is set but data is empty, no "type" is sent
    // and the message looks like a plain drop.
    if (special && data) {
        params.putInt("type", data->id);
        // The table pairs each key with the address of its optional, so that unset targets can be
        // left out instead of sent as a number. With id 4 and only r = 2 set, the message holds c,
        // p, type = 4 and r = 2.
        const std::pair<const char*, const std::optional<int>*> targets[] = {
            {"r", &data->r}, {"nr", &data->nr}, {"nc", &data->nc}, {"d", &data->d}};
        for (const auto& [key, value] : targets) {
            if (*value) {
                params.putInt(key, **value);
            }
        }
    }
    SrvController::sendToRoom(cont, "step.drop", &params);
}

// Names the seat and the special under the same keys as a drop, but with no column, since nothing
// is placed yet.
void SrvGameBusiness::sendSpecialSelected(int seat, int specialId) {
    netclient::TypedObject params;
    params.putInt("p", seat);
    params.putInt("type", specialId);
    SrvController::sendToRoom(cont, "special.check", &params);
}

void SrvGameBusiness::sendEnergyRefill() {
    SrvController::sendToRoom(cont, "special.refill");
}

void SrvGameBusiness::sendStepTimeout() {
    SrvController::sendToRoom(cont, "step.timeout");
}

void SrvGameBusiness::getSpecialBags() {
    SrvController::sendToRoom(cont, "special.bags");
}

} // namespace orvex
