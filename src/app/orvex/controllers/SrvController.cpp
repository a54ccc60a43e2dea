/*
 * Ties the server client to the app: it builds the client, routes its events to static business
 * modules and passes the screens' requests on to them. The constructor retires the previous
 * controller, takes over the modules, registers listeners, makes timers and starts the first
 * connection. Client events go through listenerTable; extension responses go on to dispatch, which
 * picks a handler by command name. The modules find the controller through their static cont
 * pointers, so one controller is in charge at a time. Once live_ is false, listener and timer
 * callbacks do nothing, so a retired controller may linger until it is destroyed.
 */
#include "orvex/controllers/SrvController.h"

#include "ZiboMobileiOS.h"
#include "orvex/business/SrvAchievementBusiness.h"
#include "orvex/business/SrvBenefitsBusiness.h"
#include "orvex/business/SrvCurrencyBusiness.h"
#include "orvex/business/SrvInventoryBusiness.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/business/SrvModeratorBusiness.h"
#include "orvex/business/SrvSocialBusiness.h"
#include "orvex/business/SrvStoreBusiness.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/utils/constants/Zone.h"
#include "orvex/utils/constants/ZonesToPlay.h"
#include "orvex/views/FriendsView.h"
#include "orvex/views/GameView.h"
#include "orvex/views/PopUpOptions.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

#include <algorithm>
#include <map>

namespace orvex {

namespace {

constexpr const char* logClass = "SrvController";
constexpr const char* settingsFile = "srv-config.xml";

using netclient::ClientEvent;
using netclient::EventType;
using netclient::TypedObject;

// The previous live controller, whichever module still names it.
SrvController* currentController() {
    // The nine modules are handed over and released together, so the lobby module's pointer
    // answers for them all.
    return SrvLobbyBusiness::cont;
}

} // namespace

SrvController::SrvController(std::shared_ptr<runtime::Container> lobby, const ConnectionOptions& options)
    : LOBBY(std::move(lobby)) {
    // The lobby must already be attached directly under the root object, since the cast looks at
    // its immediate parent; a null or detached lobby ends in the error branch below.
    ROOT = LOBBY ? dynamic_cast<app::ZiboMobileiOS*>(LOBBY->parent()) : nullptr;
    if (ROOT == nullptr) {
        runtime::Log::error(logClass, "SrvController", "the lobby clip is not a layer of the root object");
        // Construction stops with srv and the timers still null. A false live_ makes
        // onPanelConnectClick and later refuse, and retire tests each pointer, so the object can
        // still be destroyed.
        live_ = false;
        return;
    }
    GAME = ROOT->GAME;
    UTILS = std::make_unique<SimpleUtils>(ROOT->runtime().random());
    srv = std::make_shared<netclient::Client>(ROOT->myLoaderContext.assetRoot / "data");
    if (options.serverAddress) {
        srv->setServerAddress(options.serverAddress->first, options.serverAddress->second);
    }
    srv->setPollWaitMs(options.pollWaitMs);
    // A server that stops answering is a lost connection, on the app's own time.
    srv->setClock(&ROOT->runtime().clock());
    // The runtime is given a raw pointer, so it has to be taken out again before the client goes;
    // pollableAdded_ remembers that this is owed.
    ROOT->runtime().addPollable(srv.get());
    pollableAdded_ = true;
    // Must come before handToModules, which overwrites the pointer that currentController reads.
    // Afterwards the old controller could not be found here, and its timers and listeners would go
    // on running.
    if (auto* previous = currentController(); previous != nullptr && previous != this) {
        previous->retire();
    }
    handToModules();
    addListeners([](EventType) { return true; });
    makeTimers();
    TIMER_PING->start();
    LOGGED = false;
    SETTINGS_ROOM = {"testInitRoom", "game", true};
    ROOT->setFunctionsToSetLobbyAsReady({"srvOnLogin", "onUserVarsUpdate", "srvOnJoinRoom",
                                         "onUnreadAchievements", "requestRankingInfo", "onGetListFriends"});
    // Connecting comes last, because the events it brings need the listeners, the timers and the
    // checklist set up above.
    onPanelConnectClick();
}

SrvController::~SrvController() {
    retire();
    releaseModules();
    if (ROOT != nullptr && srv) {
        // The client may be mid-delivery (a handler of its own event made the
        // next controller): let it go once the frame is over.
        ROOT->runtime().onNextFrame([client = std::move(srv)] {});
    }
}

// Cuts the controller off from timers, scheduled calls, polling and client events without
// destroying it. It can run twice, first from a successor's constructor and then from the
// destructor, so a step added here must bear repeating. The module pointers are left alone;
// releaseModules deals with those.
void SrvController::retire() {
    // Cleared first, so a callback that arrives while the rest is being taken down finds the
    // controller retired and does nothing.
    live_ = false;
    // A timer may be null: makeTimers is not reached when the constructor gives up early, and it
    // does not make PTIMER_LIST_USERS.
    for (auto* timer : {TIMER_PING.get(), PTIMER_LIST_USERS.get(), TIMER_SOCKET_ERROR.get(),
                        TIMER_CONNECTION_RETRY.get(), TIMER_UNSUSCRIBE_LOBBY.get()}) {
        if (timer != nullptr) {
            timer->stop();
        }
    }
    if (ROOT != nullptr) {
        // Matches the owner that later passes to callLater. A call scheduled without that owner
        // would be missed here and could run after the controller is gone.
        ROOT->runtime().scheduler().cancelAll(this);
        if (pollableAdded_) {
            ROOT->runtime().removePollable(srv.get());
            pollableAdded_ = false;
        }
    }
    if (srv) {
        srv->retire(this);
    }
}

runtime::CallHandle SrvController::later(std::int64_t delayMs, std::function<void()> fn) {
    // A retired controller returns an empty handle and drops fn, so callers must not count on the
    // call taking place.
    if (!live_ || ROOT == nullptr) {
        runtime::Log::info(logClass, "later", "retired; nothing scheduled");
        return {};
    }
    return ROOT->runtime().callLater(delayMs, std::move(fn), this);
}

// Adding a module takes a line here and one in releaseModules; with the first alone, the module
// would keep pointing at a destroyed controller.
void SrvController::handToModules() {
    SrvLobbyBusiness::setParams(this);
    SrvSocialBusiness::setParams(this);
    SrvGameBusiness::setParams(this);
    SrvAchievementBusiness::setParams(this);
    SrvBenefitsBusiness::setParams(this);
    SrvInventoryBusiness::setParams(this);
    SrvModeratorBusiness::setParams(this);
    SrvStoreBusiness::setParams(this);
    SrvCurrencyBusiness::setParams(this);
}

// A controller that goes leaves no module pointing at it.
void SrvController::releaseModules() {
    // After a takeover the modules belong to the successor. Without this test, destroying the old
    // controller would set the new one's pointers to null and cut off its requests.
    if (SrvLobbyBusiness::cont != this) {
        return;
    }
    SrvLobbyBusiness::setParams(nullptr);
    SrvSocialBusiness::setParams(nullptr);
    SrvGameBusiness::setParams(nullptr);
    SrvAchievementBusiness::setParams(nullptr);
    SrvBenefitsBusiness::setParams(nullptr);
    SrvInventoryBusiness::setParams(nullptr);
    SrvModeratorBusiness::setParams(nullptr);
    SrvStoreBusiness::setParams(nullptr);
    SrvCurrencyBusiness::setParams(nullptr);
}

// The server client's events, in the order they are registered.
const std::vector<SrvController::ListenerEntry>& SrvController::listenerTable() {
    using L = SrvLobbyBusiness;
    // Built once and read by both addListeners and removeListeners, so a group chosen by type is
    // the same set in both directions. Entries that call the lobby module ignore the controller
    // argument, as the module finds it through cont; the others call the controller's own
    // handlers.
    static const std::vector<ListenerEntry> table = {
        {EventType::Connection, [](SrvController&, const ClientEvent& e) { L::srvOnConnection(e); }},
        {EventType::ConnectionLost, [](SrvController&, const ClientEvent& e) { L::srvOnConnectionLost(e); }},
        {EventType::ConnectionRetry,
         [](SrvController&, const ClientEvent& e) { L::srvOnConnectionRetry(e); }},
        {EventType::ConnectionResume,
         [](SrvController&, const ClientEvent& e) { L::srvOnConnectionResume(e); }},
        {EventType::RoomAdded, [](SrvController&, const ClientEvent& e) { L::srvOnRoomCreated(e); }},
        {EventType::RoomCreationError,
         [](SrvController&, const ClientEvent& e) { L::srvOnRoomCreationError(e); }},
        {EventType::RoomJoin, [](SrvController&, const ClientEvent& e) { L::srvOnJoinRoom(e); }},
        {EventType::RoomJoinError, [](SrvController&, const ClientEvent& e) { L::srvOnJoinRoomError(e); }},
        {EventType::RoomRemove, [](SrvController&, const ClientEvent& e) { L::srvOnRoomRemove(e); }},
        {EventType::RoomVariablesUpdate,
         [](SrvController& c, const ClientEvent& e) { c.srvOnRoomVarsUpdate(e); }},
        {EventType::SocketError, [](SrvController&, const ClientEvent& e) { L::srvOnSocketError(e); }},
        {EventType::ConfigLoadSuccess,
         [](SrvController&, const ClientEvent& e) { L::srvOnConfigLoadSuccess(e); }},
        {EventType::ConfigLoadFailure,
         [](SrvController&, const ClientEvent& e) { L::srvOnConfigLoadFailure(e); }},
        {EventType::Login, [](SrvController&, const ClientEvent& e) { L::srvOnLogin(e); }},
        {EventType::LoginError, [](SrvController&, const ClientEvent& e) { L::srvOnLoginError(e); }},
        {EventType::Logout, [](SrvController&, const ClientEvent& e) { L::srvOnLogout(e); }},
        {EventType::PublicMessage, [](SrvController&, const ClientEvent& e) { L::srvOnPublicMessage(e); }},
        {EventType::PrivateMessage, [](SrvController&, const ClientEvent& e) { L::onPrivateMessage(e); }},
        {EventType::BuddyMessage, [](SrvController& c, const ClientEvent& e) { c.onBuddyMessage(e); }},
        {EventType::ObjectMessage, [](SrvController& c, const ClientEvent& e) { c.onObjectMessage(e); }},
        {EventType::AdminMessage, [](SrvController& c, const ClientEvent& e) { c.onAdminMessage(e); }},
        {EventType::ModeratorMessage,
         [](SrvController& c, const ClientEvent& e) { c.onModeratorMessage(e); }},
        {EventType::ExtensionResponse,
         [](SrvController& c, const ClientEvent& e) { c.onExtensionResponse(e); }},
        {EventType::UserEnterRoom, [](SrvController&, const ClientEvent& e) { L::onUserEnterRoom(e); }},
        {EventType::UserExitRoom, [](SrvController&, const ClientEvent& e) { L::onUserExitRoom(e); }},
        {EventType::UserVariablesUpdate,
         [](SrvController& c, const ClientEvent& e) { c.onUserVarsUpdate(e); }},
        {EventType::RoomGroupSubscribe,
         [](SrvController&, const ClientEvent& e) { L::onGroupSubscribed(e); }},
        {EventType::RoomGroupSubscribeError,
         [](SrvController&, const ClientEvent& e) { L::onGroupSubscribeError(e); }},
        {EventType::RoomGroupUnsubscribe,
         [](SrvController&, const ClientEvent& e) { L::onGroupUnsubscribed(e); }},
        {EventType::RoomGroupUnsubscribeError,
         [](SrvController&, const ClientEvent& e) { L::onGroupUnsubscribeError(e); }},
        {EventType::PingPong, [](SrvController& c, const ClientEvent& e) { c.onSrvPingPong(e); }},
        {EventType::HttpConnection, [](SrvController& c, const ClientEvent& e) { c.onHttpConnection(e); }},
    };
    return table;
}

// UserExitRoom is in this group and also has a switch of its own, so desactivateRoomsUpdate turns
// it off even after activateUserExitRoom. UserVariablesUpdate is left out and is switched
// separately.
bool SrvController::inRoomsGroup(EventType type) {
    switch (type) {
    case EventType::RoomAdded:
    case EventType::RoomCreationError:
    case EventType::RoomJoin:
    case EventType::RoomJoinError:
    case EventType::RoomRemove:
    case EventType::RoomVariablesUpdate:
    case EventType::UserEnterRoom:
    case EventType::UserExitRoom:
        return true;
    default:
        return false;
    }
}

void SrvController::addListener(const ListenerEntry& entry) {
    if (!live_ || !srv) {
        return;
    }
    // Here this is both the owner under which removeListeners later finds the entry and the
    // pointer the lambda uses. live_ is read at delivery, not at registration, so an event already
    // on its way when the controller retires is dropped.
    srv->addEventListener(entry.type, this, [this, handler = entry.handler](const ClientEvent& event) {
        if (live_) {
            handler(*this, event);
        }
    });
}

void SrvController::addListeners(bool (*select)(EventType)) {
    for (const auto& entry : listenerTable()) {
        if (select(entry.type)) {
            addListener(entry);
        }
    }
}

void SrvController::removeListeners(bool (*select)(EventType)) {
    if (!srv) {
        return;
    }
    for (const auto& entry : listenerTable()) {
        if (select(entry.type)) {
            // Removal names the type and the owner, not the handler; the lambda made in
            // addListener could not be compared.
            srv->removeEventListener(entry.type, this);
        }
    }
}

void SrvController::activateRoomsUpdate() {
    addListeners(&SrvController::inRoomsGroup);
}

void SrvController::desactivateRoomsUpdate() {
    removeListeners(&SrvController::inRoomsGroup);
}

void SrvController::removeUserVarsUpdate() {
    removeListeners([](EventType type) { return type == EventType::UserVariablesUpdate; });
}

void SrvController::activateUserVarsUpdate() {
    addListeners([](EventType type) { return type == EventType::UserVariablesUpdate; });
}

void SrvController::activateUserExitRoom() {
    runtime::Log::info(logClass, "activateUserExitRoom");
    addListeners([](EventType type) { return type == EventType::UserExitRoom; });
}

void SrvController::desactivateUserExitRoom() {
    runtime::Log::info(logClass, "desactivateUserExitRoom");
    removeListeners([](EventType type) { return type == EventType::UserExitRoom; });
}

std::unique_ptr<runtime::Timer> SrvController::makeTimer(std::int64_t delayMs, int repeatCount,
                                                         void (*onExpiry)()) {
    auto timer = std::make_unique<runtime::Timer>(ROOT->runtime().scheduler(), delayMs, repeatCount);
    // The expiry functions are static and work on whichever controller the module holds at that
    // moment. Without the live_ test, a late expiry of a retired controller's timer would act on
    // its successor.
    timer->addListener(runtime::EventType::timer, [this, onExpiry](runtime::Event&) {
        if (live_) {
            onExpiry();
        }
    });
    return timer;
}

void SrvController::makeTimers() {
    // The constructor starts TIMER_PING alone. The others have a repeat count of 1 and wait to be
    // started when needed, as PublicChatController::close does with TIMER_UNSUSCRIBE_LOBBY.
    TIMER_PING = makeTimer(pingPeriodMs, 0, &SrvLobbyBusiness::sendPing);
    TIMER_SOCKET_ERROR = makeTimer(socketErrorDelayMs, 1, &SrvLobbyBusiness::resetNumSocketError);
    TIMER_CONNECTION_RETRY = makeTimer(connectionRetryDelayMs, 1, &SrvLobbyBusiness::showConnectionLost);
    TIMER_UNSUSCRIBE_LOBBY = makeTimer(unsubscribeDelayMs, 1, &SrvLobbyBusiness::onUnsuscribeLobbyTimer);
}

void SrvController::onPanelConnectClick() {
    if (!live_) {
        runtime::Log::info(logClass, "onPanelConnectClick", "retired; not connecting");
        return;
    }
    // This holds for onPanelConnectClickTimer too, which comes through here: until the flag is
    // cleared, a call ends at this point.
    if (loginRefused) {
        runtime::Log::info(logClass, "onPanelConnectClick",
                           "the server refused this login; the next attempt is the player's");
        return;
    }
    if (connecting) {
        runtime::Log::info(logClass, "onPanelConnectClick", "an attempt is under way; ignored");
        return;
    }
    // Set before loadConfig, so two calls in a row start one attempt: the second sees the flag and
    // stops. While it stays set no new attempt can begin, so each way an attempt can end has to
    // clear it.
    connecting = true;
    myPathConfig = settingsFile;
    srv->loadConfig(myPathConfig, true);
}

void SrvController::onPanelConnectClickTimer() {
    onPanelConnectClick();
}

void SrvController::killlConnection() {
    runtime::Log::info(logClass, "killConnection");
    if (srv) {
        // The controller stays live and keeps its listeners, so what the client reports about the
        // closed connection is still handled.
        srv->disconnect();
    }
}

void SrvController::miTrace(const std::string& message) {
    runtime::Log::info(logClass, "miTrace", message);
}

// Every command of the catalogue that the server sends, by its exact name.
void SrvController::dispatch(const std::string& command, const TypedObject& params) {
    using Handler = void (*)(SrvController&, const TypedObject&);
    using A = SrvAchievementBusiness;
    using G = SrvGameBusiness;
    using L = SrvLobbyBusiness;
    using S = SrvSocialBusiness;
    using St = SrvStoreBusiness;
    // Names match by exact case, so two spellings take two entries, as with lobby.pingresponse and
    // lobby.pingResponse. Different commands may share a handler, as w and game.win do. An empty
    // handler still makes a command known: sync.shot is accepted quietly, while a name absent from
    // the table is logged as a warning and dropped.
    static const std::map<std::string, Handler, std::less<>> table = {
        {"lobby.achievedAchievements", [](SrvController&, const TypedObject& p) { A::setAchievementOk(p); }},
        {"lobby.achievement", [](SrvController&, const TypedObject& p) { A::onAchievement(p); }},
        {"lobby.window", [](SrvController&, const TypedObject& p) { L::onLobbyWindow(p); }},
        {"lobby.newuser", [](SrvController&, const TypedObject& p) { L::onNewUser(p); }},
        {"lobby.savenewuser", [](SrvController&, const TypedObject& p) { L::onSaveNewUser(p); }},
        {"lobby.roomusers", [](SrvController&, const TypedObject& p) { L::onGetUsersRoom(p); }},
        {"lobby.rankingusers", [](SrvController&, const TypedObject& p) { L::requestRankingInfo(p); }},
        {"lobby.rankingusersbyweek", [](SrvController&, const TypedObject& p) { L::requestRankingInfo(p); }},
        {"lobby.pong", [](SrvController&, const TypedObject& p) { L::onTotalCountUser(p); }},
        {"lobby.forcedexituser", [](SrvController& c, const TypedObject& p) { c.onForcedExitUser(p); }},
        {"lobby.listFriends", [](SrvController&, const TypedObject& p) { S::onGetListFriends(p); }},
        {"lobby.updateFriends", [](SrvController&, const TypedObject& p) { S::onUpdateFriends(p); }},
        {"lobby.levelup", [](SrvController&, const TypedObject& p) { L::onLevelUp(p); }},
        // No screen changes the nickname on the server's word.
        {"lobby.changenickname", [](SrvController&, const TypedObject&) {}},
        {"lobby.completedAchievements",
         [](SrvController&, const TypedObject& p) { A::onCompletedAchievements(p); }},
        {"lobby.unreadAchievements",
         [](SrvController&, const TypedObject& p) { A::onUnreadAchievements(p); }},
        {"lobby.pingresponse", [](SrvController&, const TypedObject& p) { L::onPingResponse(p); }},
        {"lobby.pingResponse", [](SrvController&, const TypedObject& p) { L::onPingResponse(p); }},
        {"lobby.firedActions", [](SrvController&, const TypedObject& p) { L::onFiredActions(p); }},
        {"lobby.actionCompleted", [](SrvController&, const TypedObject& p) { L::onActionCompleted(p); }},
        {"lobby.addFriend", [](SrvController&, const TypedObject& p) { L::onAddFriend(p); }},
        {"lobby.removeFriends", [](SrvController&, const TypedObject& p) { L::onRemoveFriends(p); }},
        {"social.fired", [](SrvController&, const TypedObject& p) { S::onSocialFired(p); }},
        {"social.unfireds", [](SrvController&, const TypedObject& p) { S::onSocialUnfireds(p); }},
        {"social.unfired", [](SrvController&, const TypedObject& p) { S::onSocialUnfireds(p); }},
        {"version", [](SrvController& c, const TypedObject& p) { c.onServerVersion(p); }},
        {"message", [](SrvController&, const TypedObject& p) { G::onMessage(p); }},
        {"newPlayer", [](SrvController&, const TypedObject& p) { G::onNewPlayer(p); }},
        {"playerStatus", [](SrvController&, const TypedObject& p) { G::onPlayerStatus(p); }},
        {"addSpectator", [](SrvController&, const TypedObject& p) { G::onPlayerStatus(p); }},
        {"game.start", [](SrvController&, const TypedObject& p) { G::onGameStart(p); }},
        {"game.startcancel", [](SrvController&, const TypedObject& p) { G::onGameStartCancel(p); }},
        {"killPlayer", [](SrvController&, const TypedObject& p) { G::onKillPlayer(p); }},
        {"w", [](SrvController& c, const TypedObject& p) { c.onGameWin(p); }},
        {"game.win", [](SrvController& c, const TypedObject& p) { c.onGameWin(p); }},
        {"room.new", [](SrvController&, const TypedObject& p) { L::onNewRoom(p); }},
        {"room.play", [](SrvController&, const TypedObject& p) { L::onPlayDirectly(p); }},
        {"room.playScenario", [](SrvController&, const TypedObject& p) { L::onPlayScenario(p); }},
        {"room.join", [](SrvController&, const TypedObject& p) { L::onJoinRoom(p); }},
        {"room.invite", [](SrvController& c, const TypedObject& p) { c.onRoomInvite(p); }},
        {"room.inviteresponse", [](SrvController& c, const TypedObject& p) { c.onRoomInviteResponse(p); }},
        {"room.rematch", [](SrvController&, const TypedObject& p) { L::onRoomRematch(p); }},
        {"step.start", [](SrvController&, const TypedObject& p) { G::onStepStart(p); }},
        {"step.drop", [](SrvController&, const TypedObject& p) { G::onStepDrop(p); }},
        {"step.turn", [](SrvController&, const TypedObject& p) { G::onStepTurn(p); }},
        {"step.score", [](SrvController&, const TypedObject& p) { G::onStepScore(p); }},
        {"step.scorec", [](SrvController&, const TypedObject& p) { G::onStepScoreCompose(p); }},
        {"step.end", [](SrvController&, const TypedObject& p) { G::onStepEnd(p); }},
        {"sync.mouseMove", [](SrvController& c, const TypedObject& p) { c.onMouseSync(p); }},
        {"sync.shot", [](SrvController&, const TypedObject&) {}},
        {"sync.ready", [](SrvController&, const TypedObject&) { G::onSyncReady(); }},
        {"special.check", [](SrvController&, const TypedObject& p) { G::onSpecialSelected(p); }},
        {"special.refill", [](SrvController&, const TypedObject& p) { G::onSpecialRefill(p); }},
        {"special.energy", [](SrvController&, const TypedObject& p) { G::onSpecialEnergy(p); }},
        {"special.bags", [](SrvController&, const TypedObject& p) { G::onSpecialBags(p); }},
        {"store.findStoreItems", [](SrvController&, const TypedObject& p) { St::onStoreItems(p); }},
        {"store.inventory", [](SrvController&, const TypedObject& p) { St::onInventory(p); }},
        {"store.inventoryByType", [](SrvController&, const TypedObject& p) { St::onInventoryByType(p); }},
        {"store.equipped", [](SrvController&, const TypedObject& p) { St::onInventoryEquipped(p); }},
        {"store.buyGift", [](SrvController&, const TypedObject& p) { St::onBuyGift(p); }},
        {"store.sendGift", [](SrvController&, const TypedObject& p) { St::onSentGift(p); }},
        {"store.buy", [](SrvController&, const TypedObject& p) { St::onBuyStatus(p); }},
        {"offer.complete",
         [](SrvController&, const TypedObject& p) { SrvCurrencyBusiness::onOfferComplete(p); }},
    };
    const auto found = table.find(command);
    if (found == table.end()) {
        runtime::Log::warn(logClass, "onExtensionResponse", command + ": not in the catalogue, ignored");
        return;
    }
    found->second(*this, params);
}

void SrvController::onExtensionResponse(const ClientEvent& event) {
    runtime::Log::info(logClass, "onExtensionResponse", event.command);
    // Handlers may dispatch nothing further, but keep the outer name if one does.
    const std::string outer = dispatching_;
    dispatching_ = event.command;
    dispatch(event.command, event.params);
    // outer is a copy because the member is overwritten in between. If handling a leads to b,
    // dispatching_ reads a, then b, then a again, and at the end what it held before a.
    dispatching_ = outer;
}

void SrvController::onMouseSync(const TypedObject& params) {
    // typeOf gives an empty optional for an absent key, which does not equal Text either, so this
    // one test covers both a missing and a wrongly typed value. Later handlers use the same form
    // of test.
    if (params.typeOf("e") != netclient::ValueType::Text) {
        runtime::Log::warn(logClass, "onExtensionResponse", "sync.mouseMove without a text \"e\"; ignored");
        return;
    }
    const auto kind = params.getText("e");
    // A kind other than these three is dropped without a log line.
    if (kind == "move") {
        SrvGameBusiness::onMouseMove(params);
    } else if (kind == "up") {
        SrvGameBusiness::onMouseUp(params);
    } else if (kind == "down") {
        SrvGameBusiness::onMouseDown(params);
    }
}

// True tells the calling handler to go on; false means the player has already seen an alert and
// the handler should stop. What counts as failure is a real bool that is true, so an "error" of 1
// sent as a number is logged and passes as success.
bool SrvController::checkStatus(const TypedObject& params) {
    const auto type = params.typeOf("error");
    // Most answers carry no "error" at all: that is success, not a fault to log.
    if (!type) {
        return true;
    }
    if (*type != netclient::ValueType::Bool) {
        runtime::Log::warn(logClass, "checkStatus", "\"error\" is not a bool; read as no error");
        return true;
    }
    if (!params.getBool("error", false)) {
        return true;
    }
    ROOT->showAlertWarning(errorText(params));
    return false;
}

std::string SrvController::errorText(const TypedObject& params) const {
    // The text is chosen in order of preference: the language entry for the code, then the
    // server's own message, then an empty string. With idMessage 12 the key is msgServer12; if the
    // language table has it, the server's message is not looked at.
    const auto code = params.findInteger("idMessage");
    if (!code) {
        runtime::Log::warn(logClass, "checkStatus", "an error without a whole number \"idMessage\"");
    } else if (const auto key = "msgServer" + std::to_string(*code);
               ROOT->XMLLang && ROOT->XMLLang->has(key)) {
        return ROOT->lang(key);
    } else {
        // key is declared in the else-if condition above and is still in scope in this branch.
        runtime::Log::warn(logClass, "checkStatus",
                           "no language entry " + key + "; the server's message shows");
    }
    return params.typeOf("message") == netclient::ValueType::Text ? params.getText("message") : std::string();
}

void SrvController::onForcedExitUser(const TypedObject&) {
    // Tells the player and no more; nothing here leaves the room or drops the connection.
    ROOT->showAlertWarning(ROOT->lang("userKickGame"));
}

void SrvController::onServerVersion(const TypedObject& params) {
    runtime::Log::info(logClass, "onServerVersion", "VersionServer:" + params.getText("version"));
}

// The end of a match arrives as "step.end".
void SrvController::onGameWin(const TypedObject&) {
    runtime::Log::info(logClass, "onGameWin", "ignored");
}

// Each pop-up answers the inviter it names, so a second invitation cannot
// take the answer meant for the first; the latest inviter is still kept.
void SrvController::onRoomInvite(const TypedObject& params) {
    const auto inviter =
        params.typeOf("inviter") == netclient::ValueType::Text ? params.getText("inviter") : "";
    if (inviter.empty()) {
        runtime::Log::warn(logClass, "onRoomInvite", "an invitation without an inviter; ignored");
        return;
    }
    runtime::Log::info(logClass, "onRoomInvite", "from " + inviter);
    INVITATION_INVITER = inviter;
    // Missing numbers do not hold the question back: coins then reads as 0 and the zone as -1.
    const auto message = challengeMessage(inviter, static_cast<int>(params.findInteger("coins").value_or(0)),
                                          static_cast<int>(params.findInteger("ty").value_or(-1)));
    PopUpOptions options;
    options.myType = "yesno";
    options.callback = [this, inviter](runtime::Event& event) { sendInvitationResponse(event, inviter); };
    if (ROOT->LOCAL_DEBUG_MODE) {
        // No dispatch has given this event a current target, and sendInvitationResponse takes that
        // as a yes.
        runtime::Event yes("tap");
        sendInvitationResponse(yes, inviter);
    } else {
        ROOT->showAlertWarning(message, options);
        answerNoOnClose(inviter);
    }
}

// Closing the question is a no: the inviter would otherwise wait on in the
// challenge's room for an answer that never comes.
void SrvController::answerNoOnClose(const std::string& inviter) {
    // Takes the last child of _clipTop to be the alert just shown, so this must run right after
    // showAlertWarning; a pop-up opened in between would get the listener instead. Without a
    // container or a btnClose, nothing is bound.
    const auto& top = ROOT->_clipTop->children();
    const auto alert = top.empty() ? nullptr : std::dynamic_pointer_cast<runtime::Container>(top.back());
    if (auto close = alert ? alert->childByName("btnClose") : nullptr) {
        close->addListener(runtime::EventType::tap,
                           [this, inviter](runtime::Event&) { roomInviteResponse(inviter, false); });
    }
}

std::string SrvController::challengeMessage(const std::string& inviter, int coins, int zone) const {
    auto text = ROOT->lang("CHALLENGE_MSG");
    const auto fill = [&text](std::string_view code, const std::string& value) {
        // Replaces the first occurrence alone. A text without the code is left as it is, so a
        // translation may leave one out.
        if (const auto at = text.find(code); at != std::string::npos) {
            text.replace(at, code.size(), value);
        }
    };
    const auto found = ZonesToPlay::getZoneObjectById(zone);
    if (!found) {
        runtime::Log::info(logClass, "onRoomInvite", "zone " + std::to_string(zone) + " is not in the table");
    }
    // With the text "XX bets YY in ZZ", the inviter Ana, 50 coins and a zone not in the table, the
    // result is "Ana bets 50 in " with nothing after it.
    fill("XX", inviter);
    fill("YY", std::to_string(coins));
    fill("ZZ", found ? found->name : std::string());
    return text;
}

// A tap on yes, or the debug switch's acceptance, which names no button.
void SrvController::sendInvitationResponse(runtime::Event& event, const std::string& inviter) {
    const auto* button = event.currentTargetAs<runtime::Node>();
    const bool accepted = button == nullptr || button->name() == "btn01";
    if (accepted && GAME) {
        // The match view is reset and marked as a challenge before the answer goes out, so it is
        // ready by the time the server reacts.
        GAME->resetVars();
        GAME->CHALLENGE = true;
    }
    roomInviteResponse(inviter, accepted);
    // Kept last: after a tap, inviter refers to the copy held by the pop-up's own callback, which
    // may go away with the pop-up, so nothing after this call should use it.
    ROOT->onRemoveTopPopup();
}

void SrvController::roomInvite(const std::string& nickname, int coins, int zibs, int zone) {
    runtime::Log::info(logClass, "roomInvite nom=" + nickname);
    TypedObject params;
    params.putTextArray("invitees", {nickname});
    // ty and coins are the same keys that onRoomInvite reads when an invitation arrives; zibs is
    // sent along but not read there.
    params.putInt("ty", zone);
    params.putInt("coins", coins);
    params.putInt("zibs", zibs);
    sendToZone(this, "room.invite", &params);
}

void SrvController::sendRematch() {
    // The request is named room.repeat, while the command handled in the dispatch table is
    // room.rematch.
    sendToZone(this, "room.repeat");
}

void SrvController::roomInviteResponse(const std::string& inviter, bool response) {
    TypedObject params;
    params.putText("inviter", inviter);
    params.putBool("response", response);
    // Sent with a capital R, while the incoming command is dispatched as room.inviteresponse.
    // Command names are matched by exact case, so the two spellings must not be made alike.
    sendToZone(this, "room.inviteResponse", &params);
}

void SrvController::onRoomInviteResponse(const TypedObject& params) {
    runtime::Log::info(logClass, "onRoomInviteResponse");
    // The early return also protects the alert that checkStatus has just shown, which the
    // onRemoveTopPopup below could otherwise take away.
    if (!checkStatus(params)) {
        return;
    }
    ROOT->onRemoveTopPopup();
    ROOT->WAITING_INVITATION = false;
    // An answer without "response" counts as a refusal: the game is left and the rejection alert
    // is shown.
    if (params.getBool("response", false)) {
        ROOT->FRIENDS->onBtnClose();
        return;
    }
    if (GAME) {
        GAME->onClickExitGame(true);
    }
    ROOT->showAlertWarning(ROOT->lang("INVITATION_REJECT"));
}

void SrvController::srvOnRoomVarsUpdate(const ClientEvent& event) {
    if (!ROOM) {
        runtime::Log::info(logClass, "srvOnRoomVarsUpdate", "no room joined yet; ignored");
        return;
    }
    // ROOM decides whether the player is in a match, while event.room is the room whose variables
    // changed. They can differ, hence the comparisons by id below.
    if (!ROOM->isGame() || !event.room) {
        return;
    }
    const auto& changed = event.changedVars;
    if (std::find(changed.begin(), changed.end(), "timeTurn") != changed.end()) {
        runtime::Log::info(logClass, "srvOnRoomVarsUpdate",
                           "turn time " + std::to_string(event.room->variables().getInt("timeTurn")));
        if (GAME) {
            // Passing the present TURN_TIME as the default keeps it when the variable cannot be
            // read.
            GAME->TURN_TIME = event.room->variables().getInt("timeTurn", GAME->TURN_TIME);
        }
    }
    if (event.room->id() == ROOM->id() && GAME) {
        GAME->updateBagCoins(getBagCoins());
        GAME->updateMatchName(ROOM->name());
        // Until the match has started on this side, a room that is already RUNNING means the
        // player is joining a match in progress, hence "recover" in place of "no".
        if (!GAME->STARTED_GAME) {
            GAME->updateMyStartStatus(isGameStarted() ? "recover" : "no");
        }
    }
    if (event.room->id() == ROOM->id()) {
        const auto& vars = event.room->variables();
        // The owner's id is "o" inside the object "r". If "r" is not an object, iamRoomCreator
        // keeps its earlier value; if "o" is missing or USER is not known, it becomes false. An
        // "o" of 42 with a USER id of 42 makes it true.
        if (vars.typeOf("r") != netclient::ValueType::Object) {
            runtime::Log::warn(logClass, "srvOnRoomVarsUpdate", "a game room without \"r\"; owner unknown");
        } else {
            const auto owner = vars.getObject("r").findInteger("o");
            iamRoomCreator = owner && USER && *owner == USER->id();
        }
        if (!ROOT->FIRST_MATCH) {
            ROOT->initGameTimer();
        }
    }
}

void SrvController::onUserVarsUpdate(const ClientEvent& event) {
    // Marked before the checks below, so the checklist entry counts as done even when the update
    // is about another user or comes before the lobby room is joined.
    LobbyController::setFunctionDone("onUserVarsUpdate");
    if (!event.user || !event.user->isItMe()) {
        return;
    }
    LOCAL_ID = SrvLobbyBusiness::getLocalId(*event.user);
    ROOT->LOCAL_ID = LOCAL_ID;
    // Before the lobby room is joined just the local id is refreshed; the user panel and
    // USER_OBJECT wait for a later update.
    if (!LOBBY_ROOM) {
        return;
    }
    SrvLobbyBusiness::showInfoUserOf(*event.user, "0");
    rootLink.USER_OBJECT = SrvLobbyBusiness::getUserInfoLobby(*event.user);
}

// A null room stands for the current ROOM. With neither, or with a "$GS" that is not text, the
// answer is false, so isGameStarted and isGameFinished can both be false for one room; one is not
// the opposite of the other.
bool SrvController::gameStateIs(const netclient::Room* room, std::string_view state) const {
    const auto* which = room != nullptr ? room : ROOM.get();
    if (which == nullptr || which->variables().typeOf("$GS") != netclient::ValueType::Text) {
        return false;
    }
    return which->variables().getText("$GS") == state;
}

bool SrvController::isGameStarted(const netclient::Room* room) const {
    return gameStateIs(room, "RUNNING");
}

bool SrvController::isGameFinished(const netclient::Room* room) const {
    return gameStateIs(room, "FINISHED");
}

// Writes, whatever the name suggests: it asks the server to set the current room's maxUsers to 2
// and returns nothing.
void SrvController::getRoomVarsUpdate() {
    if (!ROOM || !srv) {
        runtime::Log::warn(logClass, "getRoomVarsUpdate", "no current room; nothing set");
        return;
    }
    TypedObject variables;
    variables.putInt("maxUsers", 2);
    srv->setRoomVariables(*ROOM, variables);
}

void SrvController::onBuddyMessage(const ClientEvent& event) {
    runtime::Log::info(logClass, "onBuddyMessage", event.text);
}

void SrvController::onObjectMessage(const ClientEvent& event) {
    runtime::Log::info(logClass, "onObjectMessage", event.text);
}

// Announcements come only through these two events, from the server itself
// or from a user whose privilege allows it, and show as plain text.
bool SrvController::senderMayAnnounce(const ClientEvent& event, std::string_view operation) const {
    if (!event.user || event.user->isModerator()) {
        return true;
    }
    runtime::Log::warn(logClass, operation, "from " + event.user->name() + ", who may not announce; dropped");
    return false;
}

void SrvController::showAnnouncement(const std::string& text) {
    constexpr std::size_t maxLength = 300;
    std::string plain;
    for (const char c : text.substr(0, maxLength)) {
        // The cast is needed where char is signed: the bytes of a letter such as é in UTF-8 lie
        // above 0x7F, would compare as negative and so turn into spaces. With it, a tab (9)
        // becomes a space, a newline stays and é is kept.
        plain += (static_cast<unsigned char>(c) < 0x20 && c != '\n') ? ' ' : c;
    }
    ROOT->showAlertWarning(plain);
}

void SrvController::onAdminMessage(const ClientEvent& event) {
    // The empty text is tested first, so an empty message from a user who may not announce is
    // dropped without a warning.
    if (event.text.empty() || !senderMayAnnounce(event, "onAdminMessage")) {
        return;
    }
    showAnnouncement(event.text);
}

void SrvController::onModeratorMessage(const ClientEvent& event) {
    if (event.text.empty() || !senderMayAnnounce(event, "onModeratorMessage")) {
        return;
    }
    // These three texts are codes, shown through their language entries: "system.kicking" gives
    // the text of systemkicking. Other moderator texts are shown as they came. onAdminMessage
    // makes no such lookup.
    static const std::map<std::string, std::string, std::less<>> known = {
        {"system.warning", "systemwarning"},
        {"system.kicking", "systemkicking"},
        {"system.banning", "systembanning"},
    };
    const auto found = known.find(event.text);
    showAnnouncement(found != known.end() ? ROOT->lang(found->second) : event.text);
}

void SrvController::onSrvPingPong(const ClientEvent& event) {
    const auto lag = event.params.findInteger("lagValue");
    runtime::Log::info(logClass, "onSrvPingPong", lag ? std::to_string(*lag) : "no lag value");
}

void SrvController::onHttpConnection(const ClientEvent&) {
    runtime::Log::info(logClass, "onHttpConnection");
}

// Static, with the controller as an argument, because the modules' cont may be null between
// controllers. A request made then is logged and dropped, not kept for later. A null params sends
// the bare command, as sendRematch does.
void SrvController::sendToZone(SrvController* controller, std::string_view command,
                               const TypedObject* params) {
    if (controller == nullptr || !controller->srv) {
        runtime::Log::warn(logClass, "sendToZone", std::string(command) + ": no controller; not sent");
        return;
    }
    controller->srv->sendExtension(command, params);
}

void SrvController::sendToRoom(SrvController* controller, std::string_view command,
                               const TypedObject* params) {
    // On top of what sendToZone asks for, a joined room is required: the room given as the third
    // argument below is what directs the command to it.
    if (controller == nullptr || !controller->srv || !controller->ROOM) {
        runtime::Log::warn(logClass, "sendToRoom", std::string(command) + ": no current room; not sent");
        return;
    }
    controller->srv->sendExtension(command, params, controller->ROOM.get());
}

// Forwarding: each hands its arguments unchanged to its module.
void SrvController::sendNewUser(const std::string& nickname) {
    SrvLobbyBusiness::sendNewUser(nickname);
}
void SrvController::logOut() {
    // The next account must not see this one's friends.
    rootLink.LIST_FRIENDS.clear();
    SrvLobbyBusiness::logOut();
}
void SrvController::newRoom(const std::string& roomName, const std::vector<std::string>& invitees, int coins,
                            int numUsers, bool guest, bool isPrivate, int type, int stype) {
    SrvLobbyBusiness::newRoom(roomName, invitees, coins, numUsers, guest, isPrivate, type, stype);
}
void SrvController::onPlayNowScenarioClick(int type, int stype, int coins) {
    SrvLobbyBusiness::playScenario(type, stype, coins);
}
void SrvController::joinLobbyRoom(bool flag) {
    SrvLobbyBusiness::joinLobbyRoom(flag);
}
void SrvController::showLobby() {
    SrvLobbyBusiness::showLobby();
}
void SrvController::showFullLobby() {
    SrvLobbyBusiness::showFullLobby();
}
void SrvController::sendPing() {
    // Goes to onSendPing, whereas TIMER_PING calls the module's sendPing directly; a change to one
    // path does not reach the other.
    SrvLobbyBusiness::onSendPing();
}
void SrvController::getRankingInfo(const std::string& type, int week, int year) {
    SrvLobbyBusiness::getRankingInfo(type, week, year);
}
int SrvController::getUserPrivilege(const std::shared_ptr<netclient::User>& user) {
    return SrvLobbyBusiness::getUserPrivilege(user);
}
void SrvController::addFriend(const std::string& nickname) {
    SrvLobbyBusiness::addFriend(nickname);
}
void SrvController::removeFriends(const std::vector<std::string>& nicknames) {
    SrvLobbyBusiness::removeFriends(nicknames);
}
void SrvController::getCompletedAchievements() {
    // Asked for through the lobby module, although lobby.completedAchievements is dispatched to
    // the achievement module.
    SrvLobbyBusiness::getCompletedAchievements();
}
void SrvController::getUnreadAchievements() {
    SrvLobbyBusiness::getUnreadAchievements();
}
void SrvController::miMensajePublico(const std::string& text) {
    SrvLobbyBusiness::sendPublicMessage(text);
}
void SrvController::getListFriends(const std::vector<std::string>&) {
    // The names passed in are ignored; the module's request takes no arguments.
    SrvSocialBusiness::getListFriends();
}
void SrvController::updateUserFriendsInvited(int count) {
    SrvSocialBusiness::fireInviteAction(count);
}
void SrvController::getSocialUnfired() {
    SrvSocialBusiness::getSocialUnfireds();
}
MyFriendObject SrvController::getDataFriendFromListFriends(double id) {
    return SrvSocialBusiness::getDataFriendFromListFriends(id);
}
void SrvController::fireLikeAction() {
    SrvSocialBusiness::fireLikeAction();
}
void SrvController::fireShareAction() {
    SrvSocialBusiness::fireShareAction();
}
void SrvController::checkISubscribe() {
    SrvSocialBusiness::checkISubscribe();
}
int SrvController::getActUsersRoom() {
    return SrvGameBusiness::getActUsersRoom();
}
int SrvController::getMaxUsersRoom() {
    return SrvGameBusiness::getMaxUsersRoom();
}
int SrvController::getBetCoins() {
    return SrvGameBusiness::getBetCoins();
}
int SrvController::getBagCoins() {
    return SrvGameBusiness::getBagCoins();
}
std::vector<int> SrvController::getMatchType() {
    return SrvGameBusiness::getMatchType();
}
std::string SrvController::getNameRoom() {
    return SrvGameBusiness::getNameRoom();
}

std::optional<UserInfo> SrvController::getUserInfo(std::int64_t id, int pos) {
    return SrvGameBusiness::getUserInfo(id, pos);
}
void SrvController::sendStepDrop(int column, int seat, bool special,
                                 const std::optional<SrvGameBusiness::SpecialData>& data) {
    SrvGameBusiness::sendStepDrop(column, seat, special, data);
}
void SrvController::sendSpecialSelected(int seat, int specialId) {
    SrvGameBusiness::sendSpecialSelected(seat, specialId);
}
void SrvController::sendEnergyRefill() {
    SrvGameBusiness::sendEnergyRefill();
}
void SrvController::sendStepTimeout() {
    SrvGameBusiness::sendStepTimeout();
}
void SrvController::getSpecialBags() {
    SrvGameBusiness::getSpecialBags();
}
void SrvController::getStore(int id) {
    runtime::Log::info(logClass, "getStore");
    SrvStoreBusiness::getStore(id);
}
void SrvController::onBuyItem(int id, int coins, int credits,
                              const std::optional<std::vector<std::int64_t>>& users) {
    // users stays optional all the way down, because no value means a purchase for oneself while
    // an empty list still means a gift. Replacing the missing value with an empty list would
    // change the request.
    SrvStoreBusiness::onBuyItem(id, coins, credits, users);
}
void SrvController::onSendItem(int id, int coins, int credits, const std::vector<std::int64_t>& users) {
    SrvStoreBusiness::onSendItem(id, coins, credits, users);
}
void SrvController::getInventory() {
    runtime::Log::info(logClass, "getInventory");
    SrvStoreBusiness::getInventory();
}
void SrvController::getInventoryByType(const std::string& type) {
    runtime::Log::info(logClass, "getInventoryByType");
    SrvStoreBusiness::getInventoryByType(type);
}
void SrvController::getInventoryEquipped() {
    SrvStoreBusiness::getInventoryEquipped();
}
void SrvController::onUse(std::int64_t id, const std::string& area) {
    SrvStoreBusiness::onUse(id, area);
}
void SrvController::onUnUse(std::int64_t id) {
    SrvStoreBusiness::onUnUse(id);
}

void SrvController::notHandledYet(std::string_view cls, std::string_view operation, std::string_view what) {
    // Logged under the caller's class name, not this one's, so the line appears beside that
    // module's other entries.
    runtime::Log::info(cls, operation, "not handled yet: " + std::string(what));
}

} // namespace orvex
