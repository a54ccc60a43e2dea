/*
 * Turns the server connection's events and the lobby's extension answers into changes on the one
 * live controller, cont, and into RootLink calls that the screens listen to, and sends the lobby's
 * requests back through SrvController::sendToZone. A session runs from srvOnConnection to
 * sendLogin, then srvOnLogin, then srvOnJoinRoom, which splits into joinLobby or joinGameRoom.
 * Losses and failures go through reconnect or reconnectAfterLoss unless the login was refused.
 * Handlers share the controller's flags LOGGED, connecting, reConnect and loginRefused, and the
 * rooms ROOM and LOBBY_ROOM. setParams must supply the controller first, since several helpers
 * read cont without testing it.
 */
#include "orvex/business/SrvLobbyBusiness.h"

#include "OAuth2Google.h"
#include "ZiboMobileiOS.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/business/SrvBenefitsBusiness.h"
#include "orvex/business/SrvSocialBusiness.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/PublicChatController.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/objects/RankingRow.h"
#include "orvex/objects/UserLobbyObject.h"
#include "orvex/utils/constants/ZonesToPlay.h"
#include "orvex/views/GameView.h"
#include "orvex/views/UsersView.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Timer.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orvex {

namespace {

constexpr const char* logClass = "SrvLobbyBusiness";
// The lower bound that reconnect() draws from once a connection has succeeded. With the spread
// below, a retry then waits between 10000 and 15000 ms.
constexpr std::int64_t reconnectBaseMs = 10000;
constexpr std::int64_t reconnectSpreadMs = 5000;
// The window of actUserListLobby: users entering and leaving within these two seconds cause one
// rebuild of the list instead of one per event.
constexpr std::int64_t userListThrottleMs = 2000;
// The online counter shows a few more players than the server reports.
constexpr int shownUsersExtra = 5;
constexpr int subZonesPerZone = Zone::subZoneCount;

// The table is taken as already loaded when there is one, and asked for through getZones()
// otherwise. The result is one past the highest valid zone, since zones count from 0.
int zoneCount() {
    auto list = ZonesToPlay::zones();
    if (!list) {
        list = ZonesToPlay::getZones();
    }
    return static_cast<int>(list->size());
}

// Accepts plain digits only, so a sign, a space or a trailing letter gives none. The limit of four
// characters keeps std::stoi from overflowing or throwing: "0012" gives 12, while "12345" and "1m"
// give none.
std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// Returns a reference in both cases, either into the user's own variables or to a static empty
// object, so callers can keep it and read fields without a test. The result must not outlive the
// user. A missing "uc" is an ordinary case and is not logged; another missing name is.
const netclient::TypedObject& objectOf(const netclient::User& user, std::string_view name) {
    static const netclient::TypedObject none;
    const auto& vars = user.variables();
    if (vars.typeOf(name) != netclient::ValueType::Object) {
        if (name != "uc") {
            runtime::Log::warn(logClass, "user variables",
                               user.name() + " carries no object \"" + std::string(name) +
                                   "\"; read as zeros");
        }
        return none;
    }
    return vars.getObject(name);
}

// The server's arrays may be shorter than expected; a position past the end reads as 0 instead of
// going out of bounds.
int intAt(const std::vector<std::int32_t>& values, std::size_t index) {
    return index < values.size() ? values[index] : 0;
}

// A key that is absent and a key of another type both give an empty string, so callers test for
// emptiness and not for presence.
std::string textOr(const netclient::TypedObject& params, std::string_view key) {
    return params.typeOf(key) == netclient::ValueType::Text ? params.getText(key) : std::string();
}

std::string decimalText(double value) {
    // Whole values are printed through an integer because a stream's default of six significant
    // digits would turn 123456789 into 1.23457e+08. The bound of 1e18 keeps the cast inside 64
    // bits, and isfinite keeps NaN and infinity out of it; those go to the stream below.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e18) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    std::ostringstream out;
    out << value;
    return out.str();
}

// Searches the node and everything beneath it, depth first, and stops at the first text field
// whose whole text is equal. A field that merely contains the words does not count.
bool showsText(const runtime::Node& node, const std::string& text) {
    if (const auto* field = dynamic_cast<const runtime::TextField*>(&node); field && field->text() == text) {
        return true;
    }
    if (const auto* container = dynamic_cast<const runtime::Container*>(&node)) {
        for (const auto& child : container->children()) {
            if (showsText(*child, text)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void SrvLobbyBusiness::logOnly(const std::string& operation, const netclient::ClientEvent& event) {
    // The room, when there is one, takes precedence over the group, and the group over the event's
    // text.
    std::string details = event.text;
    if (event.room) {
        details = "room " + std::to_string(event.room->id()) + " " + event.room->name();
    } else if (!event.group.empty()) {
        details = event.group;
    }
    runtime::Log::info(logClass, operation, details);
}

void SrvLobbyBusiness::srvOnConnection(const netclient::ClientEvent& event) {
    if (cont == nullptr) {
        return;
    }
    // Both flags are cleared before the outcome is looked at: a new connection has no login yet,
    // and the attempt is over whether it succeeded or not.
    cont->LOGGED = false;
    cont->connecting = false;
    if (!event.success) {
        runtime::Log::info(logClass, "srvOnConnection", "failed: " + event.text);
        warnOnce(cont->ROOT->lang("CANT_CONNECT"), cont->ROOT->lang("ERROR_TITLE"));
        reconnect();
        return;
    }
    // Puts the retry wait back to its base, so a later failure starts again from the 10 to 15
    // second range.
    SrvController::rootLink.TIME_RECONNECT = reconnectBaseMs;
    // The server is reached again: the warning that it could not be is out of date.
    withdrawWarning(cont->ROOT->lang("CANT_CONNECT"));
    // srvOnConnectionLost took these listeners away while the login box was showing. They are put
    // back before the login is sent, and the flag is lowered so that a later connection does not
    // add them a second time.
    if (cont->roomListenersLost) {
        cont->roomListenersLost = false;
        cont->activateRoomsUpdate();
        cont->activateUserVarsUpdate();
    }
    sendLogin();
}

// The first mode whose condition holds decides the entries.
netclient::TypedObject SrvLobbyBusiness::loginParams(const app::ZiboMobileiOS& root) {
    netclient::TypedObject params;
    params.putText("pl", root.platform);
    // Registration is tested first, so it wins even when the Facebook flag or the Google platform
    // also applies. It sends "plLogin" as the plain login does, with the new account's data in a
    // nested "newUser" object.
    if (root.registerMode) {
        netclient::TypedObject newUser;
        newUser.putText("password", root.par_pwd);
        newUser.putText("email", root.par_email);
        newUser.putText("bday", root.par_bday);
        newUser.putText("lang", root.par_lang);
        params.putObject("newUser", std::move(newUser));
        params.putBool("plLogin", true);
    } else if (root.loginFacebookMode) {
        params.putText("accessToken", root.par_accessToken);
        params.putLong("tokenExpires", static_cast<std::int64_t>(root.par_tokenExpires));
    } else if (root.platform == "GOOGLE") {
        params.putText("signed", root.par_code);
    } else {
        params.putBool("plLogin", true);
    }
    return params;
}

void SrvLobbyBusiness::sendLogin() {
    const auto& root = *cont->ROOT;
    const auto params = loginParams(root);
    // The conditions stand in the same order as in loginParams, so the logged mode names the
    // entries that were really sent. A mode added to one must be added to the other at the same
    // place.
    const char* mode = root.registerMode           ? "registration"
                       : root.loginFacebookMode    ? "Facebook"
                       : root.platform == "GOOGLE" ? "Google"
                                                   : "plain";
    // Only the name and the mode: never the password, token or code.
    runtime::Log::info(logClass, "srvOnConnection", std::string(mode) + " login as " + root.par_userName);
    if (root.registerMode) {
        registerNewUser(root.par_userName, root.par_pwd, root.par_zone, params);
        return;
    }
    cont->srv->login(root.par_userName, root.par_pwd, root.par_zone, &params);
}

void SrvLobbyBusiness::registerNewUser(const std::string& userName, const std::string& password,
                                       const std::string& zone, const netclient::TypedObject& params) {
    if (cont == nullptr) {
        return;
    }
    // An empty object is passed as no parameters at all. From sendLogin it is never empty, since
    // loginParams puts "pl" in first.
    cont->srv->login(userName, password, zone, params.empty() ? nullptr : &params);
}

void SrvLobbyBusiness::srvOnConnectionLost(const netclient::ClientEvent& event) {
    if (cont == nullptr) {
        return;
    }
    runtime::Log::info(logClass, "srvOnConnectionLost", event.text);
    cont->connecting = false;
    cont->LOGGED = false;
    // After a refusal the same credentials would fail again, so the loss of the connection is left
    // without a retry or a pop-up; srvOnLoginError has already told the player and brought the
    // login box back.
    if (cont->loginRefused) {
        return;
    }
    auto& root = *cont->ROOT;
    bool started = false;
    // Raised by onSaveNewUser when the account must log in again. It is lowered before acting on
    // it, so one request leads to one renewed login and not to one at every later loss.
    if (cont->reConnect) {
        cont->reConnect = false;
        if (root.platform == "GOOGLE") {
            // A Google login is proven afresh by a new authorisation code.
            root.newOAuth2Google().init(root._clipTop, root.deviceRect(), [&root](const std::string& code) {
                root.onLoginForTheFirstTimeWithGoogle(code);
            });
        } else {
            reconnectAfterLoss();
            // Records that a reconnect is already under way, so that the lobby branch below does
            // not ask for a second one and the connection-lost pop-up is not shown over it.
            started = true;
        }
    } else if (root._loginBox && root._loginBox->visible()) {
        // With the login box showing, the room and user listeners are removed and the fact is
        // remembered; srvOnConnection adds them again on the next success.
        cont->desactivateRoomsUpdate();
        cont->removeUserVarsUpdate();
        cont->roomListenersLost = true;
    }
    if (root._clipLobby && root._clipLobby->visible()) {
        if (!started) {
            reconnectAfterLoss();
        }
        return;
    }
    if (started) {
        return;
    }
    // Nothing will reconnect by itself: the player must know, and in a match
    // the lobby must show once connected again.
    if (root.GAME && root.GAME->STARTED_GAME) {
        RootLink::call(SrvController::rootLink.leaveMatch, "leaveMatch");
    }
    // The pop-up is recognised by its text, so a second loss does not stack another copy over the
    // first.
    if (topLayerShows(root.lang("LOST_CONNECTION_3"))) {
        return;
    }
    RootLink::call(SrvController::rootLink.showConnectionLost, "showConnectionLost");
}

void SrvLobbyBusiness::srvOnConnectionRetry(const netclient::ClientEvent&) {
    if (cont != nullptr) {
        cont->TIMER_CONNECTION_RETRY->start();
    }
}
void SrvLobbyBusiness::srvOnConnectionResume(const netclient::ClientEvent& event) {
    logOnly("srvOnConnectionResume", event);
}
void SrvLobbyBusiness::srvOnRoomCreated(const netclient::ClientEvent& event) {
    logOnly("srvOnRoomCreated", event);
}
void SrvLobbyBusiness::srvOnRoomCreationError(const netclient::ClientEvent& event) {
    logOnly("srvOnRoomCreationError", event);
}

void SrvLobbyBusiness::srvOnJoinRoom(const netclient::ClientEvent& event) {
    // Reported before the checks, so the step counts as done even when the event is then ignored
    // for lack of a room.
    LobbyController::setFunctionDone("srvOnJoinRoom");
    if (cont == nullptr || !event.room) {
        runtime::Log::warn(logClass, "srvOnJoinRoom", "a join without a room; ignored");
        return;
    }
    if (cont->USER) {
        // The id, the info panel and USER_OBJECT are all read from the user's variables as they
        // stand at the join. They are filled before the room is handled, so the lobby or match
        // opens with them in place.
        cont->LOCAL_ID = getLocalId(*cont->USER);
        // The offer wall credits this id: it must not wait for a user-variables update.
        cont->ROOT->LOCAL_ID = cont->LOCAL_ID;
        showInfoUserOf(*cont->USER, getSocialIdText(*cont->USER));
        SrvController::rootLink.USER_OBJECT = getUserInfoLobby(*cont->USER);
    } else {
        runtime::Log::warn(logClass, "srvOnJoinRoom", "joined before the login; the panel stays as it is");
    }
    // ROOM follows the player into lobbies and game rooms alike, while LOBBY_ROOM below changes
    // only for a lobby. During a match LOBBY_ROOM therefore still names the lobby the player came
    // from, and comparing the two ids tells where the player is.
    cont->ROOM = event.room;
    if (event.room->isGame()) {
        joinGameRoom(event.room);
        return;
    }
    cont->LOBBY_ROOM = event.room;
    joinLobby(event.room);
    SrvSocialBusiness::getListFriends();
    getFiredActions("scenario");
}

void SrvLobbyBusiness::joinGameRoom(const std::shared_ptr<netclient::Room>& room) {
    // joinLobby started this timer; entering a game room ends its wait.
    cont->TIMER_UNSUSCRIBE_LOBBY->stop();
    cont->ROOT->_clipLobby->setVisible(false);
    // What the lobby had open goes with it: a tap that reached the lobby after
    // a pop-up's yes (a double tap) would leave its tip over the match.
    cont->ROOT->removeBackground(*cont->ROOT->_clipTop);
    auto& link = SrvController::rootLink;
    const int myId = cont->USER ? cont->USER->id() : -1;
    // Copied only when the room lists the player and srvOnLogin has created userData; otherwise
    // the earlier values stay.
    if (const auto* seat = room->member(myId); seat != nullptr && link.userData) {
        link.userData->isPlayer = seat->isPlayer;
        link.userData->isSpectator = seat->isSpectator;
        link.userData->playerId = seat->playerId;
    }
    const auto& vars = room->variables();
    const std::int64_t owner = vars.typeOf("u") == netclient::ValueType::Object
                                   ? vars.getObject("u").findInteger("owner").value_or(-1)
                                   : -1;
    const bool started = vars.typeOf("started") == netclient::ValueType::Bool && vars.getBool("started");
    // The test for myId >= 0 matters because both sides fall back to -1: without a user and
    // without an owner in "u" they would be equal, and the player would pass for the room's
    // creator. A room already started has no waiting creator either.
    cont->iamRoomCreator = myId >= 0 && owner == myId && !started;
    const auto& game = cont->ROOT->GAME;
    if (!game) {
        runtime::Log::warn(logClass, "srvOnJoinRoom",
                           "a game room before the match screen exists; not started");
        return;
    }
    // The room's name and id are set before initGame, so the match begins with its own room and
    // not with those of the previous one.
    game->ROOM_GAME_NAME = room->name();
    game->ROOM_GAME_ID = room->id();
    game->initGame();
}

void SrvLobbyBusiness::joinLobby(const std::shared_ptr<netclient::Room>& room) {
    // Reset before start, so each entry into the lobby waits the full time instead of what an
    // earlier visit left over.
    cont->TIMER_UNSUSCRIBE_LOBBY->reset();
    cont->TIMER_UNSUSCRIBE_LOBBY->start();
    cont->ROOT->getRandomBackgroundMusic();
    cont->ROOM = room;
    const auto& game = cont->ROOT->GAME;
    if (game) {
        game->setPlaceholderSeats();
    }
    // The server takes a spectator here at the end while its queue still plays
    // the match out; the end pop-up is its way back, as a player's.
    if (game && (game->STARTED_GAME || game->GUEST)) {
        return;
    }
    showLobby();
}

void SrvLobbyBusiness::srvOnJoinRoomError(const netclient::ClientEvent& event) {
    logOnly("srvOnJoinRoomError", event);
}
void SrvLobbyBusiness::srvOnRoomRemove(const netclient::ClientEvent& event) {
    logOnly("srvOnRoomRemove", event);
}

void SrvLobbyBusiness::srvOnSocketError(const netclient::ClientEvent& event) {
    if (cont == nullptr) {
        return;
    }
    cont->connecting = false;
    // The same error text is not stacked on the top layer. Below, a retry is planned only while
    // not logged in; for a logged-in player this handler shows the message and leaves the
    // reconnecting to others.
    if (!topLayerShows(event.text)) {
        cont->ROOT->showAlert(event.text);
    }
    if (!cont->LOGGED) {
        warnOnce("Socket Error NOT LOGGED", cont->ROOT->lang("ERROR_TITLE"));
        reconnect();
    }
}

void SrvLobbyBusiness::srvOnConfigLoadSuccess(const netclient::ClientEvent& event) {
    logOnly("srvOnConfigLoadSuccess", event);
}

void SrvLobbyBusiness::srvOnConfigLoadFailure(const netclient::ClientEvent& event) {
    if (cont == nullptr) {
        return;
    }
    runtime::Log::warn(logClass, "srvOnConfigLoadFailure", event.text);
    // The attempt ends here without a connection event, so the flag has to be lowered before the
    // retry is planned.
    cont->connecting = false;
    warnOnce("srvOnConfigLoadFailure", std::nullopt);
    reconnect();
}

void SrvLobbyBusiness::srvOnLogin(const netclient::ClientEvent& event) {
    LobbyController::setFunctionDone("srvOnLogin");
    if (cont == nullptr || !event.user) {
        runtime::Log::warn(logClass, "srvOnLogin", "a login without its user; ignored");
        return;
    }
    cont->LOGGED = true;
    cont->USER = event.user;
    const auto me = cont->srv->mySelf();
    // The client's own record of the user is preferred for the nickname; the event's name serves
    // when that record is missing or has no name.
    cont->NICKNAME = me && !me->name().empty() ? me->name() : event.user->name();
    // Built afresh at each login. The seat fields are filled later, by joinGameRoom, and depend on
    // this object being here.
    SrvController::rootLink.userData =
        UserData{event.user->id(), event.user->isItMe(), event.user->name(), event.user->privilegeId()};
    cont->ROOT->IS_LOGGED = true;
    // Gives the backoff the time of this login; reconnectAfterLoss hands it the time of the loss,
    // and the wait comes from there.
    cont->reconnectBackoff.loggedIn(cont->ROOT->runtime().clock().nowMs());
    // Called last, so a listener already finds the user, the nickname and the logged flags in
    // place.
    RootLink::call(SrvController::rootLink.onLogin, "onLogin");
}

void SrvLobbyBusiness::srvOnLoginError(const netclient::ClientEvent& event) {
    if (cont == nullptr) {
        return;
    }
    auto& root = *cont->ROOT;
    int code = event.code;
    // On the login box's frame 3 the refusal with code 3 is worded by "msgServer0" instead of
    // "msgServer3". Only the message changes; the log line below keeps the code the server sent.
    if (code == 3 && root._loginBox && root._loginBox->currentFrame() == 3) {
        code = 0;
    }
    // The same words would be refused again: the next attempt is the player's.
    cont->loginRefused = true;
    cont->reConnect = false;
    runtime::Log::info(logClass, "srvOnLoginError", "code " + std::to_string(event.code) + "; no retry");
    root.showAlertWarning(getErrorMessage(code, event.text));
    root.IS_LOGGED = false;
    RootLink::call(SrvController::rootLink.showLoginBoxAgain, "showLoginBoxAgain");
}

std::string SrvLobbyBusiness::getErrorMessage(int code, const std::string& serverText) {
    // The translated text is looked up as "msgServer" plus the code, so code 3 reads "msgServer3".
    // When the language table is not loaded, lacks the key, or holds an empty text or the word
    // "error", the server's own text is shown. Callers must have a controller, since cont is read
    // without a test.
    const auto key = "msgServer" + std::to_string(code);
    const auto& root = *cont->ROOT;
    const auto text = root.XMLLang && root.XMLLang->has(key) ? root.lang(key) : std::string();
    return text.empty() || text == "error" ? serverText : text;
}

void SrvLobbyBusiness::srvOnLogout(const netclient::ClientEvent&) {
    if (cont == nullptr) {
        return;
    }
    cont->LOGGED = false;
    cont->reConnect = false;
}

void SrvLobbyBusiness::reconnect() {
    if (cont == nullptr) {
        return;
    }
    // This check covers the failures that call reconnect() directly, such as a socket error
    // arriving after the refusal.
    if (cont->loginRefused) {
        runtime::Log::info(logClass, "reconnect", "the login was refused; not retrying");
        return;
    }
    const auto base = SrvController::rootLink.TIME_RECONNECT;
    // The random part keeps clients that lost the same server from all returning in the same
    // moment. With a base of 10000 the wait lies between 10000 and 15000 ms.
    const auto delay = cont->UTILS->randomNumber(base, base + reconnectSpreadMs);
    runtime::Log::info(logClass, "reconnect", "in " + std::to_string(delay) + " ms");
    // The delayed call keeps the controller it was planned for, not whatever cont points to when
    // the time is up.
    auto* controller = cont;
    controller->later(delay, [controller] { controller->onPanelConnectClickTimer(); });
}

void SrvLobbyBusiness::reconnectAfterLoss() {
    auto* controller = cont;
    // Unlike reconnect(), the wait here depends on the history of losses that the backoff keeps. A
    // result of 0 means connecting at once, without going through the timer. The caller has
    // already checked cont and loginRefused.
    const auto delay = controller->reconnectBackoff.afterLoss(controller->ROOT->runtime().clock().nowMs(),
                                                              controller->ROOT->runtime().random().next());
    if (delay == 0) {
        controller->onPanelConnectClick();
        return;
    }
    runtime::Log::info(logClass, "reconnect",
                       "after loss " + std::to_string(controller->reconnectBackoff.losses()) + ": in " +
                           std::to_string(delay) + " ms");
    controller->later(delay, [controller] {
        // The player may have connected meanwhile.
        if (controller->srv->state() == netclient::ClientState::Closed) {
            controller->onPanelConnectClickTimer();
        }
    });
}

void SrvLobbyBusiness::setParams(SrvController* controller) {
    cont = controller;
    // The chat lives exactly as long as a controller is set, which is why srvOnPublicMessage may
    // use chat after testing only cont. Setting a new controller replaces the chat, and null
    // destroys it.
    chat = controller != nullptr ? std::make_unique<PublicChatController>(*controller) : nullptr;
}

void SrvLobbyBusiness::srvOnPublicMessage(const netclient::ClientEvent& event) {
    // Messages of other rooms, such as the lobby's during a match, are dropped by comparing room
    // ids.
    if (cont == nullptr || !cont->ROOM || !event.room || event.room->id() != cont->ROOM->id()) {
        return;
    }
    chat->ponMensaje(event.user ? event.user->name() : "", event.text);
}
void SrvLobbyBusiness::onPrivateMessage(const netclient::ClientEvent& event) {
    logOnly("onPrivateMessage", event);
}
void SrvLobbyBusiness::onUserEnterRoom(const netclient::ClientEvent& event) {
    onUserInOut(event, true);
}

void SrvLobbyBusiness::onUserExitRoom(const netclient::ClientEvent& event) {
    // Leaving a game room can decide a match, so it goes its own way; an exit without a room is
    // handled as one from the lobby.
    if (event.room && event.room->isGame()) {
        onUserExitGameRoom(event);
        return;
    }
    onUserInOut(event, false);
}

// The other player leaving the player's game room: the player wins by
// forfeit, even before the start, since the step queue holds the end step
// until the match starts.
void SrvLobbyBusiness::onUserExitGameRoom(const netclient::ClientEvent& event) {
    // Only another user leaving the room the player is in counts. event.room is read without a
    // test because onUserExitRoom has already checked it.
    if (cont == nullptr || !cont->ROOM || !event.user || cont->ROOM->id() != event.room->id() ||
        (cont->USER && event.user->id() == cont->USER->id())) {
        return;
    }
    const auto& game = cont->ROOT->GAME;
    if (!game) {
        return;
    }
    // Someone without a seat, such as a watcher, may come and go without ending the match.
    const auto seat = seatOf(*game, event.user->name());
    if (!seat) {
        runtime::Log::info(logClass, "onUserExitRoom", event.user->name() + " held no seat; nothing to do");
        return;
    }
    // Before the start the seat is freed and the waiting display refreshed. The code then goes on
    // to the end step all the same.
    if (!game->STARTED_GAME) {
        game->removePlayer(*seat);
        game->actWaitUsers();
    }
    if (game->GUEST) {
        // The end pop-up shows the watcher the way back; the server's own end, should it follow, is refused
        // as a second one.
        game->STARTED_GAME = false;
        // The end step takes the winning seat. A match has seats 0 and 1, so 1 minus the seat of
        // the leaver is the one who stayed: when seat 0 leaves, seat 1 wins.
        game->nextStep("end", GameStep::end(1 - *seat));
        return;
    }
    runtime::Log::info(logClass, "onUserExitRoom", event.user->name() + " left; won by forfeit");
    game->ROOM_GAME_ID = -1;
    game->nextStep("end", GameStep::end(game->MY_SEAT));
}

std::optional<int> SrvLobbyBusiness::seatOf(const GameView& game, const std::string& name) {
    std::optional<int> found;
    const auto& list = game.USERS_PLAYING_LIST;
    for (std::size_t seat = 0; seat < list.size(); ++seat) {
        if (list[seat] && list[seat]->info.name == name) {
            // The search goes on after a match, so if a name sat in two seats the higher one would
            // be returned. Empty seats are skipped, and a name found nowhere gives none.
            found = static_cast<int>(seat);
        }
    }
    return found;
}

void SrvLobbyBusiness::onUserInOut(const netclient::ClientEvent& event, bool entered) {
    // The list is refreshed only while the player's current room is the lobby. An event that names
    // no room passes, but one from a game room does not, since its users are not the ones listed.
    if (cont == nullptr || !cont->ROOM || cont->ROOM->id() != getIdRoomLobby() || !event.user ||
        (event.room && event.room->isGame())) {
        return;
    }
    actUserListLobby();
    SrvSocialBusiness::updateFriendOnLobby(*event.user, entered);
}
void SrvLobbyBusiness::onGroupSubscribed(const netclient::ClientEvent& event) {
    logOnly("onGroupSubscribed", event);
}
void SrvLobbyBusiness::onGroupSubscribeError(const netclient::ClientEvent& event) {
    logOnly("onGroupSubscribeError", event);
}
void SrvLobbyBusiness::onGroupUnsubscribed(const netclient::ClientEvent& event) {
    logOnly("onGroupUnsubscribed", event);
}
void SrvLobbyBusiness::onGroupUnsubscribeError(const netclient::ClientEvent& event) {
    logOnly("onGroupUnsubscribeError", event);
}

void SrvLobbyBusiness::sendPing() {
    onSendPing();
}

void SrvLobbyBusiness::onUnsuscribeLobbyTimer() {
    onUnsuscribeLobby();
}

void SrvLobbyBusiness::onUnsuscribeLobby() {
    if (cont == nullptr) {
        return;
    }
    // Stops the updates for both room groups, "game" and "playing", while the player stays in the
    // lobby.
    cont->srv->unsubscribeRoomGroup("game");
    cont->srv->unsubscribeRoomGroup("playing");
}

void SrvLobbyBusiness::resetNumSocketError() {}

void SrvLobbyBusiness::showConnectionLost() {
    if (cont != nullptr) {
        // Resets the timer that srvOnConnectionRetry started, since the loss is now shown to the
        // player.
        cont->TIMER_CONNECTION_RETRY->reset();
    }
}

void SrvLobbyBusiness::onLobbyWindow(const netclient::TypedObject& params) {
    RootLink::LobbyWindowArray arrays[3];
    const char* keys[] = {"daily", "extra", "destroy"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto kind = params.typeOf(keys[i]);
        // A key that is absent leaves its place unset, and the listener still gets all three in
        // the order daily, extra, destroy. A key of the wrong type discards the whole message
        // instead, so a window is never opened from part of a malformed answer.
        if (!kind) {
            continue;
        }
        if (*kind != netclient::ValueType::TextArray) {
            runtime::Log::warn(logClass, "onLobbyWindow",
                               std::string("\"") + keys[i] + "\" is no text array; the window is ignored");
            return;
        }
        arrays[i] = params.getTextArray(keys[i]);
    }
    runtime::Log::info(logClass, "onLobbyWindow",
                       std::string(arrays[0] ? "daily " : "") + (arrays[1] ? "extra " : "") +
                           (arrays[2] ? "destroy" : ""));
    RootLink::call(SrvController::rootLink.onLobbyWindow, "onLobbyWindow", arrays[0], arrays[1], arrays[2]);
}
void SrvLobbyBusiness::onNewUser(const netclient::TypedObject& params) {
    const auto name = textOr(params, "recommendedName");
    // Without a recommended name the login box is left alone, so an answer of this kind for an
    // existing player changes nothing.
    if (cont == nullptr || name.empty()) {
        runtime::Log::info(logClass, "onNewUser", "no recommended name; nothing to choose");
        return;
    }
    runtime::Log::info(logClass, "onNewUser", "choose a nickname, " + name + " recommended");
    auto& root = *cont->ROOT;
    root.onRemoveTopPopup();
    // The box is moved to its nickname frame before txtNick is looked up, so the field is sought
    // on the frame that will be shown.
    root._loginBox->stopAt(4);
    if (auto nick = std::dynamic_pointer_cast<runtime::TextField>(root._loginBox->findPath("txtNick"))) {
        nick->setText(name);
    } else {
        runtime::Log::warn(logClass, "onNewUser", "the login box has no txtNick");
    }
    root._loginBox->setVisible(true);
    RootLink::call(SrvController::rootLink.initNickRegister, "initNickRegister");
}

void SrvLobbyBusiness::onSaveNewUser(const netclient::TypedObject& params) {
    if (cont == nullptr) {
        return;
    }
    // Only a true boolean "error" is a refusal; an absent one, or one of another type, counts as
    // saved.
    if (params.typeOf("error") == netclient::ValueType::Bool && params.getBool("error")) {
        // The nickname form stays open with the typed nick; the alert says why.
        const auto code = params.findInteger("idmessage").value_or(-1);
        runtime::Log::info(logClass, "onSaveNewUser", "refused, code " + std::to_string(code));
        auto& root = *cont->ROOT;
        root.showAlertWarning(getErrorMessage(static_cast<int>(code), textOr(params, "message")));
        // The server's suggestion replaces the refused nick, ready to be sent as it stands.
        const auto recommended = textOr(params, "recommendednick");
        auto nick = std::dynamic_pointer_cast<runtime::TextField>(root._loginBox->findPath("txtNick"));
        if (!recommended.empty() && nick) {
            nick->setText(recommended);
        }
        // The form is prepared again after a refusal, so the player can send another nickname.
        RootLink::call(SrvController::rootLink.initNickRegister, "initNickRegister");
        return;
    }
    cont->NICKNAME = textOr(params, "nick");
    runtime::Log::info(logClass, "onSaveNewUser", "saved " + cont->NICKNAME + "; logging in again");
    // srvOnConnectionLost reads this flag to log in again by itself, so it is raised before the
    // logout is sent.
    cont->reConnect = true;
    logOut();
    RootLink::call(SrvController::rootLink.onLoginForTheFirstTime, "onLoginForTheFirstTime");
}

void SrvLobbyBusiness::onGetUsersRoom(const netclient::TypedObject& params) {
    runtime::Log::info(logClass, "onGetUsersRoom", "not asked for; only its error shows");
    if (cont != nullptr) {
        cont->checkStatus(params);
    }
}

void SrvLobbyBusiness::requestRankingInfo(const netclient::TypedObject& params) {
    LobbyController::setFunctionDone("requestRankingInfo");
    runtime::Log::info(logClass, "requestRankingInfo", textOr(params, "type"));
    std::vector<RankingRow> rows;
    // An answer without the array still reaches updateRanking, with no rows, so the listener
    // learns that the request was answered.
    if (params.typeOf("ranking") == netclient::ValueType::Array) {
        for (const auto& value : params.getArray("ranking").items()) {
            const auto* row = value.as<netclient::TypedObject>();
            if (row == nullptr) {
                runtime::Log::warn(logClass, "requestRankingInfo",
                                   "a ranking row that is no object; skipped");
                continue;
            }
            RankingRow out{textOr(*row, "nickname"), row->getInt("wonCoins"), row->getInt("wonGames"),
                           row->getInt("wonPoints"), row->getInt("level"),    std::nullopt};
            // The number 0 stands for no Facebook account and becomes an unset id, so the listener
            // need not know that special value.
            if (const auto fb = row->findInteger("fb"); fb && *fb != 0) {
                out.facebookId = *fb;
            }
            rows.push_back(std::move(out));
        }
    }
    RootLink::call(SrvController::rootLink.updateRanking, "updateRanking", rows, textOr(params, "type"),
                   params.getInt("currentMonth"), params.getInt("previousMonth"));
}

void SrvLobbyBusiness::onTotalCountUser(const netclient::TypedObject& params) {
    runtime::Log::info(logClass, "onTotalCountUser",
                       "u " + std::to_string(params.getInt("u")) + ", r " +
                           std::to_string(params.getInt("r")));
}
void SrvLobbyBusiness::onLevelUp(const netclient::TypedObject& params) {
    const auto level = params.findInteger("lvl");
    // A level is required; the title and description may be missing and are then passed on empty.
    if (!level) {
        runtime::Log::warn(logClass, "onLevelUp", "no whole number \"lvl\"; ignored");
        return;
    }
    const LevelUpInfo info{static_cast<int>(*level), textOr(params, "title"), textOr(params, "desc")};
    runtime::Log::info(logClass, "onLevelUp", "level " + std::to_string(info.level));
    RootLink::call(SrvController::rootLink.onLevelUp, "onLevelUp", info);
}
void SrvLobbyBusiness::onPingResponse(const netclient::TypedObject& params) {
    const int users = params.getInt("users");
    runtime::Log::info(logClass, "onPingResponse",
                       "playing " + std::to_string(params.getInt("playing")) + ", users " +
                           std::to_string(users) + ", game " + std::to_string(params.getInt("game")));
    if (cont == nullptr) {
        return;
    }
    // A count the answer lacks leaves the counter as it was.
    if (!params.findInteger("users")) {
        runtime::Log::warn(logClass, "onPingResponse", "no whole number \"users\"; counter kept");
        return;
    }
    const auto& screen = cont->ROOT->USERS;
    // The users screen and its art may not exist yet when an answer arrives, so the label is
    // looked up anew each time and a missing one is only logged.
    auto label = screen && screen->_art
                     ? std::dynamic_pointer_cast<runtime::TextField>(screen->_art->findPath("zibsOnline.txt"))
                     : nullptr;
    if (!label) {
        runtime::Log::info(logClass, "onPingResponse", "the users screen has no zibsOnline label yet");
        return;
    }
    // A report of 12 users is shown as 17.
    label->setText(std::to_string(users + shownUsersExtra) + " " + cont->ROOT->lang("USERS_ONLINE"));
}
void SrvLobbyBusiness::onFiredActions(const netclient::TypedObject& params) {
    const auto type = textOr(params, "ty");
    if (type != "scenario") {
        runtime::Log::info(logClass, "onFiredActions", "type \"" + type + "\" is not followed; ignored");
        return;
    }
    if (params.typeOf("fa") != netclient::ValueType::Array) {
        runtime::Log::warn(logClass, "onFiredActions", "no array \"fa\"; the progress stays as it is");
        return;
    }
    // Starts at stage 0, so a player with no completed actions, or with none that can be read,
    // still gets a setScenario call for the first stage.
    int progress = 0;
    for (const auto& value : params.getArray("fa").items()) {
        const auto* action = value.as<netclient::TypedObject>();
        if (action == nullptr || action->typeOf("desc") != netclient::ValueType::Text) {
            runtime::Log::warn(logClass, "onFiredActions", "an action without a text \"desc\"; skipped");
            continue;
        }
        const auto& desc = action->getText("desc");
        const auto dot = desc.find('.');
        // Searched from the dot on, so an m in the kind before it does not matter. Such an entry
        // could not give a stage anyway, since wholeNumber takes digits only; skipping it here
        // keeps it from being logged as a malformed one.
        if (dot != std::string::npos && desc.find('m', dot) != std::string::npos) {
            continue;
        }
        if (const auto stage = stageOf(desc)) {
            // The highest stage wins, so the order in which the server lists the actions does not
            // matter.
            progress = std::max(progress, *stage);
        } else {
            runtime::Log::warn(logClass, "onFiredActions", "no stage in \"" + desc + "\"; skipped");
        }
    }
    int zone = ZonesToPlay::zoneOfStage(progress);
    int subZone = ZonesToPlay::subZoneOfStage(progress);
    // A progress beyond the table is brought back to the last sub-zone of the last zone. With four
    // zones, zone 4 becomes zone 3. The progress is then worked out again from that pair, so the
    // three values handed to setScenario agree.
    if (zone >= zoneCount()) {
        zone = zoneCount() - 1;
        subZone = subZonesPerZone - 1;
        progress = ZonesToPlay::stageIndex(zone, subZone);
    }
    runtime::Log::info(logClass, "onFiredActions", "progress " + std::to_string(progress));
    RootLink::call(SrvController::rootLink.setScenario, "setScenario", progress, zone, subZone);
}

// A stage's number from "kind.zone_subZone"; none unless both are in the
// zone table's range.
std::optional<int> SrvLobbyBusiness::stageOf(const std::string& desc) {
    // Both searches find the first occurrence. For "scenario.2_1" the dot is at 8 and the
    // underscore at 10, so the zone is the one character from 9, "2", and the sub-zone is the rest
    // from 11, "1". An underscore inside the kind comes before the dot and gives none.
    const auto dot = desc.find('.');
    const auto underscore = desc.find('_');
    if (dot == std::string::npos || underscore == std::string::npos || underscore < dot) {
        return std::nullopt;
    }
    const auto zone = wholeNumber(desc.substr(dot + 1, underscore - dot - 1));
    const auto subZone = wholeNumber(desc.substr(underscore + 1));
    // Zones and sub-zones both count from 0, so a value equal to the count is already out of range
    // and is refused before it reaches the table.
    if (!zone || !subZone || *zone >= zoneCount() || *subZone >= subZonesPerZone) {
        return std::nullopt;
    }
    return ZonesToPlay::scenarioNumber(*zone, *subZone);
}

void SrvLobbyBusiness::onActionCompleted(const netclient::TypedObject& params) {
    const auto desc = textOr(params, "desc");
    // Without a dot, find returns npos and the whole text becomes the kind; even the bare word
    // "scenario" then fails in stageOf, which needs the dot.
    const auto kind = desc.substr(0, desc.find('.'));
    const auto stage = kind == "scenario" ? stageOf(desc) : std::nullopt;
    if (!stage) {
        runtime::Log::info(logClass, "onActionCompleted", "\"" + desc + "\" completes no stage; ignored");
        return;
    }
    runtime::Log::info(logClass, "onActionCompleted", "stage " + std::to_string(*stage));
    const auto& game = cont != nullptr ? cont->ROOT->GAME : nullptr;
    // During a match the stage is handed to the match screen to be shown later, so the alert does
    // not cover the play. Outside one it is shown at once.
    if (game && game->STARTED_GAME) {
        game->setScenarioCompleteToShow(*stage);
        return;
    }
    RootLink::call(SrvController::rootLink.showAlertScenarioComplete, "showAlertScenarioComplete", *stage);
}
void SrvLobbyBusiness::onAddFriend(const netclient::TypedObject& params) {
    onFriendAnswer(params, "onAddFriend", false);
}

void SrvLobbyBusiness::onRemoveFriends(const netclient::TypedObject& params) {
    onFriendAnswer(params, "onRemoveFriends", true);
}

// A failure is "error" true; an answer carrying "error" false succeeded.
void SrvLobbyBusiness::onFriendAnswer(const netclient::TypedObject& params, const char* operation,
                                      bool removed) {
    if (cont == nullptr) {
        return;
    }
    auto& root = *cont->ROOT;
    const bool failed = params.typeOf("error") == netclient::ValueType::Bool && params.getBool("error");
    runtime::Log::info(logClass, operation, failed ? "refused" : "done");
    if (failed) {
        // The key is written "idMessage" here and "idmessage" in onSaveNewUser's answer; the two
        // are not interchangeable. The text comes straight from the language table, without
        // getErrorMessage's fallback to the server's words.
        const auto code = params.findInteger("idMessage").value_or(-1);
        runtime::Log::info(logClass, operation, "code " + std::to_string(code));
        PopUpOptions options;
        if (!removed) {
            // Only the alert closes: the screen below stays open.
            options.background = true;
            options.callback = [&root](runtime::Event&) {
                root.onRemoveTopPopup({root._clipTop->childByName("alert")});
            };
        }
        root.showAlertWarning(root.lang("msgServer" + std::to_string(code)),
                              removed ? std::nullopt : std::optional(options), root.lang("ERROR_TITLE"));
        return;
    }
    // Only a removal is confirmed with an alert. After either success the friends list is asked
    // for again, so what is shown comes from the server and not from a local edit.
    if (removed) {
        root.showAlertWarning(root.lang("REMOVE_FRIENDS_SUCCESS"));
    }
    SrvController::sendToZone(cont, "lobby.listFriends");
}
// A room request's success shows nothing: the room-joined event follows.
void SrvLobbyBusiness::onNewRoom(const netclient::TypedObject& params) {
    checkRoomAnswer("onNewRoom", params);
}
void SrvLobbyBusiness::onPlayDirectly(const netclient::TypedObject& params) {
    checkRoomAnswer("onPlayDirectly", params);
}
void SrvLobbyBusiness::onPlayScenario(const netclient::TypedObject& params) {
    checkRoomAnswer("onPlayScenario", params);
}
void SrvLobbyBusiness::onJoinRoom(const netclient::TypedObject& params) {
    checkRoomAnswer("onJoinRoom", params);
}

bool SrvLobbyBusiness::checkRoomAnswer(const char* operation, const netclient::TypedObject& params) {
    // The test of cont comes first, so a pass also guarantees a controller. onRoomRematch relies
    // on this when it reads cont directly after a successful check.
    const bool passed = cont != nullptr && cont->checkStatus(params);
    runtime::Log::info(logClass, operation, passed ? "accepted" : "refused");
    return passed;
}

void SrvLobbyBusiness::onRoomRematch(const netclient::TypedObject& params) {
    if (!checkRoomAnswer("onRoomRematch", params)) {
        return;
    }
    if (const auto& game = cont->ROOT->GAME) {
        game->onRoomRematch();
    }
}

void SrvLobbyBusiness::sendNewUser(const std::string& nickname) {
    netclient::TypedObject params;
    params.putText("nickname", nickname);
    SrvController::sendToZone(cont, "lobby.savenewuser", &params);
    // The nickname form waits on the answer.
    if (cont != nullptr) {
        cont->srv->awaitExtension("lobby.savenewuser");
    }
}

void SrvLobbyBusiness::logOut() {
    if (cont != nullptr) {
        cont->srv->logout();
    }
}

void SrvLobbyBusiness::newRoom(const std::string& roomName, const std::vector<std::string>& invitees,
                               int coins, int numUsers, bool guest, bool isPrivate, int type, int stype) {
    // An unnamed room is refused here, before anything is sent. The other values go out as given,
    // without a range check.
    if (roomName.empty()) {
        runtime::Log::warn(logClass, "newRoom", "no room name; not sent");
        return;
    }
    netclient::TypedObject params;
    params.putText("roomName", roomName);
    params.putTextArray("invitees", invitees);
    params.putInt("coins", coins);
    params.putInt("numUsers", numUsers);
    params.putBool("guest", guest);
    params.putBool("private", isPrivate);
    params.putInt("type", type);
    params.putInt("stype", stype);
    SrvController::sendToZone(cont, "room.new", &params);
}

void SrvLobbyBusiness::playScenario(int type, int stype, int coins) {
    if (cont == nullptr) {
        return;
    }
    auto& root = *cont->ROOT;
    // The connection is tested before sending, so the player gets an alert instead of a tap that
    // seems to do nothing.
    if (!root.checkConnection()) {
        root.showAlertWarning(root.lang("CANT_CONNECT"), std::nullopt, root.lang("ERROR_TITLE"));
        return;
    }
    netclient::TypedObject params;
    params.putInt("coins", coins);
    params.putInt("type", type);
    params.putInt("stype", stype);
    SrvController::sendToZone(cont, "room.playScenario", &params);
}

void SrvLobbyBusiness::joinLobbyRoom(bool) {
    SrvController::sendToZone(cont, "room.lobby");
}

void SrvLobbyBusiness::showLobby() {
    showFullLobby();
}

void SrvLobbyBusiness::showFullLobby() {
    if (cont == nullptr) {
        return;
    }
    auto& root = *cont->ROOT;
    root._clipLobby->setVisible(true);
    // The match screen is hidden, not destroyed, and may not have its art yet, hence both tests.
    if (root.GAME && root.GAME->_art) {
        root.GAME->_art->setVisible(false);
    }
    actUserListLobby();
    getRankingInfo("total");
    if (root._srv) {
        root._srv->getUnreadAchievements();
    }
    onSendPing();
}

void SrvLobbyBusiness::actUserListLobby() {
    if (cont == nullptr) {
        return;
    }
    auto& timer = cont->PTIMER_LIST_USERS;
    // The first call builds the timer and refreshes at once. Later calls start the wait, and those
    // arriving while it runs are dropped. For example, after a first refresh at 0 ms, a call at
    // 100 ms starts the timer, one at 500 ms is ignored, and the refresh at 2100 ms covers both,
    // because the list is read from the room only then.
    if (!timer) {
        auto* controller = cont;
        timer =
            std::make_unique<runtime::Timer>(controller->ROOT->runtime().scheduler(), userListThrottleMs, 1);
        timer->addListener(runtime::EventType::timer, [controller](runtime::Event&) {
            // The tick may come after the controller has stopped being live, and then nothing is
            // touched. Otherwise the one-shot timer is reset first, so the next change can start
            // it again.
            if (controller->isLive()) {
                controller->PTIMER_LIST_USERS->reset();
                refreshUserList();
            }
        });
        refreshUserList();
        return;
    }
    if (timer->running()) {
        return;
    }
    timer->start();
    onSendPing();
}

void SrvLobbyBusiness::refreshUserList() {
    if (cont == nullptr || !cont->LOBBY_ROOM) {
        return;
    }
    // The list is rebuilt from the lobby room on each refresh, so users who left drop out without
    // being removed one by one. The number shown comes from the room's own userCount(), not from
    // the length of this list.
    std::vector<UserLobbyObject> list;
    for (const auto& user : cont->LOBBY_ROOM->users()) {
        UserLobbyObject entry(cont->LOBBY);
        entry.getInfoSrv(*user, true);
        list.push_back(std::move(entry));
    }
    auto& link = SrvController::rootLink;
    RootLink::call(link.actListado, "actListado", list);
    RootLink::call(link.actUserNumber, "actUserNumber", cont->LOBBY_ROOM->userCount());
}

void SrvLobbyBusiness::onSendPing() {
    SrvController::sendToZone(cont, "lobby.ping");
    // Answered only after the login: then a server that fell silent shows here.
    if (cont != nullptr && cont->LOGGED) {
        cont->srv->awaitExtension("lobby.pingResponse");
    }
}

void SrvLobbyBusiness::getRankingInfo(const std::string& type, int week, int year) {
    netclient::TypedObject params;
    // A week of -1 asks for the ranking by type. Any other week sends the week and year to a
    // different command, and the type is then not sent.
    if (week != -1) {
        params.putInt("w", week);
        params.putInt("y", year);
        SrvController::sendToZone(cont, "lobby.rankingusersbyweek", &params);
        return;
    }
    params.putText("type", type);
    SrvController::sendToZone(cont, "lobby.rankingusers", &params);
}

int SrvLobbyBusiness::getUserPrivilege(const std::shared_ptr<netclient::User>& user) {
    // A null user means the player. When nobody has logged in, the privilege is 0.
    const auto& who = user ? user : (cont ? cont->USER : nullptr);
    return who ? who->privilegeId() : 0;
}

void SrvLobbyBusiness::addFriend(const std::string& nickname) {
    netclient::TypedObject params;
    params.putText("n", nickname);
    SrvController::sendToZone(cont, "lobby.addFriend", &params);
}

void SrvLobbyBusiness::removeFriends(const std::vector<std::string>& nicknames) {
    netclient::TypedObject params;
    params.putTextArray("n", nicknames);
    SrvController::sendToZone(cont, "lobby.removeFriends", &params);
}

void SrvLobbyBusiness::getCompletedAchievements() {
    SrvController::sendToZone(cont, "lobby.completedAchievements");
}

void SrvLobbyBusiness::getUnreadAchievements() {
    SrvController::sendToZone(cont, "lobby.unreadAchievements");
}

void SrvLobbyBusiness::getFiredActions(const std::string& type) {
    netclient::TypedObject params;
    params.putText("ty", type);
    SrvController::sendToZone(cont, "lobby.firedActions", &params);
}

int SrvLobbyBusiness::getIdRoomLobby() {
    // Until a lobby has been joined, room id 1 stands in for it. onUserInOut and userIsPlaying
    // both compare with this value.
    return cont != nullptr && cont->LOBBY_ROOM ? cont->LOBBY_ROOM->id() : 1;
}

double SrvLobbyBusiness::getLocalId(const netclient::User& user) {
    const auto& vars = user.variables();
    // The id may arrive as a double or as an integer, and both are returned as a double. A user
    // without one gets 0 and a log line.
    if (vars.typeOf("userId") == netclient::ValueType::Double) {
        return vars.getDouble("userId");
    }
    if (const auto id = vars.findInteger("userId")) {
        return static_cast<double>(*id);
    }
    runtime::Log::warn(logClass, "getLocalId", user.name() + " carries no \"userId\"; 0");
    return 0;
}

UserStats SrvLobbyBusiness::getUserStats(const netclient::User& user) {
    const auto& u = objectOf(user, "u");
    const auto& p = u.getIntArray("p");
    // The array "p" holds points, level and percent in that order, as getUserInfoLobby also reads
    // it. A short array gives zeros for the missing places.
    return {intAt(p, 0), intAt(p, 1), intAt(p, 2), u.getInt("gp"), u.getInt("gw"), u.getInt("rk")};
}

std::string SrvLobbyBusiness::getSocialIdText(const netclient::User& user) {
    if (!user.hasVariable("uc")) {
        return "-1";
    }
    const auto& uc = objectOf(user, "uc");
    // A text id is passed on unchanged. A numeric one goes through decimalText, so 100001234567890
    // keeps all its digits instead of appearing with an exponent. Without "uc" the answer is the
    // text "-1".
    if (uc.typeOf("f") == netclient::ValueType::Text) {
        return uc.getText("f");
    }
    return decimalText(uc.getDouble("f"));
}

bool SrvLobbyBusiness::userIsPlaying(const netclient::User& user) {
    // Counts a user as playing when the room id in "r" is above the lobby's. With lobby 5, room 9
    // is a match and room 5 is not; a missing "r" reads as 0 and gives false. This rests on game
    // rooms having higher ids than the lobby.
    return objectOf(user, "r").getInt("i") > getIdRoomLobby();
}

std::string SrvLobbyBusiness::getNameCrossPromotion(int partner) {
    return partner == 1 ? "velmora" : "quandrix";
}

UserInfo SrvLobbyBusiness::getUserInfoLobby(const netclient::User& user) {
    const auto& u = objectOf(user, "u");
    const auto& p = u.getIntArray("p");
    UserInfo info;
    info.imPlaying = userIsPlaying(user);
    info.name = user.name();
    const bool hasUc = user.hasVariable("uc");
    const auto& uc = objectOf(user, "uc");
    // Only a double is taken as the numeric id. A text id gives -1 here, while getSocialIdText
    // returns it as text.
    info.facebookID = hasUc && uc.typeOf("f") == netclient::ValueType::Double ? uc.getDouble("f") : -1;
    info.coins = u.getInt("c");
    info.points = intAt(p, 0);
    info.credits = u.getInt("cr");
    info.level = intAt(p, 1);
    info.achievements = u.getIntArray("a");
    info.percent = intAt(p, 2);
    info.privilegeId = user.privilegeId();
    // A missing or zero "af" takes the same default name as a partner number other than 1.
    const auto partner = hasUc ? uc.findInteger("af").value_or(0) : 0;
    info.crossPromotion = partner > 0 ? getNameCrossPromotion(static_cast<int>(partner)) : "quandrix";
    info.nickName = textOr(u, "n");
    info.id = user.id();
    info.gp = u.getInt("gp");
    info.gw = u.getInt("gw");
    info.rk = u.getInt("rk");
    info.benefits = SrvBenefitsBusiness::getBenefitsData(user.variables());
    return info;
}

void SrvLobbyBusiness::showInfoUserOf(const netclient::User& user, const std::string& idText) {
    const auto& u = objectOf(user, "u");
    const auto& a = u.getIntArray("a");
    const auto& uc = objectOf(user, "uc");
    // A user without "uc", or whose "uc" has no "ab", is treated as true; only an explicit false
    // turns it off.
    const bool ab = !user.hasVariable("uc") || uc.getBool("ab", true);
    RootLink::call(SrvController::rootLink.showInfoUser, "showInfoUser", u.getInt("c"), idText,
                   getUserStats(user), u.getInt("cr"), intAt(a, 0), ab);
}

void SrvLobbyBusiness::warnOnce(const std::string& text, const std::optional<std::string>& title) {
    // Retries can fail again and again with the same words, and without this test each failure
    // would add another alert. The caller must have a controller, since cont is read without a
    // test below.
    if (topLayerShows(text)) {
        runtime::Log::info(logClass, "warnOnce", "already showing: " + text);
        return;
    }
    cont->ROOT->showAlertWarning(text, std::nullopt, title);
}

void SrvLobbyBusiness::withdrawWarning(const std::string& text) {
    auto& top = cont->ROOT->_clipTop;
    if (text.empty() || !top) {
        return;
    }
    // Walks from the top down, so a removal does not shift the children still to be visited. If an
    // "alertSquare" lies directly beneath the alert it goes too, and i is lowered with it: with
    // the alert at 2 and its square at 1, both are removed and the walk goes on at 0.
    for (std::size_t i = top->numChildren(); i-- > 0;) {
        const auto clip = top->childAt(i);
        if (clip->name() != "alert" || !showsText(*clip, text)) {
            continue;
        }
        top->removeChildAt(i);
        if (i > 0 && top->childAt(i - 1)->name() == "alertSquare") {
            top->removeChildAt(--i);
        }
        runtime::Log::info(logClass, "withdrawWarning", text);
    }
}

bool SrvLobbyBusiness::topLayerShows(const std::string& text) {
    // An empty text counts as not showing, since a blank field somewhere on the layer would
    // otherwise match it.
    return !text.empty() && cont != nullptr && cont->ROOT->_clipTop && showsText(*cont->ROOT->_clipTop, text);
}

void SrvLobbyBusiness::sendPublicMessage(const std::string& text) {
    if (cont == nullptr || !cont->ROOM) {
        runtime::Log::warn(logClass, "sendPublicMessage", "no current room; not sent");
        return;
    }
    // The message goes to the room the player is in now, whether lobby or match, which is also the
    // room whose messages srvOnPublicMessage lets through.
    cont->srv->sendPublicMessage(text, cont->ROOM.get());
}

} // namespace orvex
