/*
 * Keeps the player's friend list current and works out which rewarded social actions are still
 * open. Friend answers replace or patch SrvController::rootLink.LIST_FRIENDS, and friendsChanged
 * then refreshes an open friends screen. For the social actions, onSocialUnfireds resets the tally
 * and passes each usable entry to checkSocialFired; like and subscribe are first checked with the
 * social network, while invite and share are listed at once. SOCIAL_ACTIONS grows until its size
 * equals TOTAL_UNFIREDS, which marks the sorting as complete. cont has to be set first, since the
 * handlers of whole server answers return without it.
 */
#include "orvex/business/SrvSocialBusiness.h"

#include "ZiboMobileiOS.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/FriendsView.h"
#include "runtime/core/Log.h"
#include "runtime/http/HttpClient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace orvex {

namespace {

constexpr const char* logClass = "SrvSocialBusiness";

// Absent, wrongly typed and empty texts all come back as an empty string, so callers test empty()
// once. The type check comes first so that getText is asked only for a key that holds a text.
std::string textOr(const netclient::TypedObject& params, std::string_view key) {
    return params.typeOf(key) == netclient::ValueType::Text ? params.getText(key) : std::string();
}

// The item's kind: the first of its types, sent as a text array or as an array of texts.
std::string firstType(const netclient::TypedObject& item) {
    // Only the first type counts: "skin" followed by "hat" gives "skin", while "hat" followed by
    // "skin" gives "hat". An empty list, or a first element that is not a text, gives an empty
    // string, which matches no kind.
    const auto type = item.typeOf("types");
    if (type == netclient::ValueType::TextArray) {
        const auto& types = item.getTextArray("types");
        return types.empty() ? std::string() : types.front();
    }
    if (type == netclient::ValueType::Array && !item.getArray("types").empty()) {
        const auto* text = item.getArray("types").at(0)->as<std::string>();
        return text != nullptr ? *text : std::string();
    }
    return {};
}

using SocialAction = SrvSocialBusiness::SocialAction;

// The game's page in the social network's app directory, whose likes are asked for.
constexpr const char* gamePageAddress = "http://apps.facebook.com/rizudezurar/";
// Invitations the server grants before the invite action is used up.
constexpr std::int64_t inviteUses = 50;

// The id to send exists only once checkSocialFired has stored an action of this kind, so a call
// made before the server's listing has been read ends here with a log line.
void fireKnown(const std::optional<SocialAction>& action, const char* kind, int amount) {
    if (!action) {
        runtime::Log::info(logClass, "fireSocialAction",
                           std::string(kind) + " action not known yet; not sent");
        return;
    }
    SrvSocialBusiness::fireSocialAction(action->id, amount);
}

// The action an answer element describes, or none when it is not an object with
// an integer "id" and a text "desc".
std::optional<SocialAction> actionFrom(const netclient::TypedObject& entry) {
    // The id and desc are required because the id is what later matches a confirmation to a listed
    // action and desc selects the branch. uses and amount are optional and fall back to 0.
    const auto id = entry.findInteger("id");
    if (!id || entry.typeOf("desc") != netclient::ValueType::Text) {
        return std::nullopt;
    }
    SocialAction action;
    action.id = *id;
    action.uses = entry.findInteger("uses").value_or(0);
    action.desc = entry.getText("desc");
    action.amount = entry.findInteger("amount").value_or(0);
    return action;
}

// The logged-in player's id, which goes into the social network's query
// language and path: only ever formatted from the number itself.
std::optional<std::string> playerIdText(const char* operation) {
    const auto& user = SrvController::rootLink.userData;
    if (!user) {
        runtime::Log::warn(logClass, operation, "no logged-in player; not asked");
        return std::nullopt;
    }
    return std::to_string(user->id);
}

// The request goes out through the root object's client, which masks the token
// in its own log lines; nothing here logs the address or its query.
void askSocialNetwork(const char* operation, runtime::HttpRequest request,
                      void (*onBody)(const std::string&)) {
    // onBody is a plain function pointer and carries no state, so the body handlers find their
    // action in SOCIAL_LIKE or SOCIAL_SUBSCRIBE; the slot must be filled before the request
    // starts. The error callback keeps operation as a bare pointer, so callers have to pass a
    // string that outlives the request, such as a literal.
    auto* controller = SrvSocialBusiness::cont;
    if (controller == nullptr || controller->ROOT == nullptr) {
        runtime::Log::warn(logClass, operation, "no controller; not asked");
        return;
    }
    runtime::Log::info(logClass, operation, "asking the social network");
    controller->ROOT->services().http.get(
        std::move(request), [onBody](const runtime::HttpResponse& response) { onBody(response.body); },
        [operation](const runtime::HttpError& error) {
            // After an error the action is neither fired nor listed, so SOCIAL_ACTIONS stays one
            // short of the total until the check is repeated or the server confirms the action.
            runtime::Log::warn(logClass, operation,
                               "the social network did not answer (" +
                                   std::to_string(static_cast<int>(error.code)) + "); left unsorted");
        });
}

} // namespace

void SrvSocialBusiness::onGetListFriends(const netclient::TypedObject& params) {
    runtime::Log::info(logClass, "onGetListFriends");
    if (cont == nullptr || !cont->checkStatus(params)) {
        return;
    }
    // Marked before the list is read, so the step counts as done even when the answer holds no
    // usable friend.
    LobbyController::setFunctionDone("onGetListFriends");
    std::vector<MyFriendObject> friends;
    // An accepted answer replaces the whole list. Without an "f" array the new list stays empty
    // and the old friends are dropped, not kept.
    if (params.typeOf("f") == netclient::ValueType::Array) {
        for (const auto& value : params.getArray("f").items()) {
            const auto* entry = value.as<netclient::TypedObject>();
            // The nickname is the key by which onUpdateFriends and updateFriendOnLobby find a
            // friend, so an entry without one could not be updated later.
            if (entry == nullptr || textOr(*entry, "nickname").empty()) {
                runtime::Log::info(logClass, "onGetListFriends", "an entry without a nickname; skipped");
                continue;
            }
            friends.push_back(friendFromAnswer(*entry));
        }
    }
    SrvController::rootLink.LIST_FRIENDS = std::move(friends);
    friendsChanged();
}

MyFriendObject SrvSocialBusiness::friendFromAnswer(const netclient::TypedObject& entry) {
    // The nickname is read below without a type check, which relies on onGetListFriends having
    // rejected entries without one. The inventory is searched only for online friends; an offline
    // friend gets an empty skin.
    const bool online = entry.getBool("online");
    std::string skin;
    if (online && entry.typeOf("inv") == netclient::ValueType::Array) {
        for (const auto& value : entry.getArray("inv").items()) {
            const auto* owned = value.as<netclient::TypedObject>();
            if (owned == nullptr || owned->typeOf("item") != netclient::ValueType::Object) {
                continue;
            }
            const auto& item = owned->getObject("item");
            // The loop does not stop at the first match, so with several skins in "inv" the last
            // one wins, even if its graphic is missing and the result is empty.
            if (firstType(item) == "skin") {
                skin = textOr(item, "equipmentgraphic");
            }
        }
    }
    MyFriendObject friendObject;
    friendObject.init(entry.getText("nickname"), entry.getInt("points"), entry.getInt("coins"),
                      entry.getDouble("uid"), online, textOr(entry, "avatar"), "", entry.getInt("level"),
                      entry.getInt("achievement"), entry.getBool("isPlaying"), skin);
    return friendObject;
}

// The push carries no level, achievement or skin: the listed friend keeps its own.
void SrvSocialBusiness::onUpdateFriends(const netclient::TypedObject& params) {
    // Patches a single friend in place, found by nickname. A fresh object is built from the push
    // and assigned over the old one, so any field to be preserved has to be passed in from found,
    // as level, achievement and zibSkin are.
    const auto nickname = textOr(params, "nickname");
    auto& friends = SrvController::rootLink.LIST_FRIENDS;
    const auto found = std::find_if(friends.begin(), friends.end(),
                                    [&](const MyFriendObject& f) { return f.nickname == nickname; });
    if (nickname.empty() || found == friends.end()) {
        runtime::Log::info(logClass, "onUpdateFriends", "\"" + nickname + "\" is no listed friend");
        return;
    }
    // Here "f" is a number used as the friend's id, whereas in onGetListFriends the same key holds
    // the array of friends. If it is absent the id becomes 0, which getDataFriendFromListFriends
    // treats as no id.
    const auto fb = params.findInteger("f").value_or(0);
    MyFriendObject updated;
    updated.init(nickname, params.getInt("points"), params.getInt("coins"), static_cast<double>(fb),
                 params.getBool("online"), textOr(params, "i"), "", found->level, found->achievement,
                 params.getBool("isPlaying"), found->zibSkin);
    *found = std::move(updated);
    friendsChanged();
}

void SrvSocialBusiness::updateFriendOnLobby(const netclient::User& user, bool onlineStatus) {
    // The skin comes from the user's "ben" variable, from the benefit whose desc is "zib.skin";
    // the last such benefit wins. With none, skin stays empty and clears the friend's previous
    // one, on leaving as well as on entering.
    std::string skin;
    const auto& vars = user.variables();
    if (vars.typeOf("ben") == netclient::ValueType::Array) {
        for (const auto& value : vars.getArray("ben").items()) {
            const auto* benefit = value.as<netclient::TypedObject>();
            if (benefit != nullptr && textOr(*benefit, "desc") == "zib.skin") {
                skin = textOr(*benefit, "graph");
            }
        }
    }
    // Most other fields of the friend are left alone. The flag keeps the friends screen from being
    // rebuilt when the player who came or went is not a friend.
    bool matched = false;
    for (auto& listed : SrvController::rootLink.LIST_FRIENDS) {
        if (listed.nickname == user.name()) {
            listed.online = onlineStatus;
            listed.zibSkin = skin;
            matched = true;
        }
    }
    if (matched) {
        friendsChanged();
    }
}

// Only the nickname is copied into a freshly initialised object; the other fields keep what init()
// gives them. An unknown id yields that object unchanged, so callers recognise a miss by its
// nickname. An id of 0 never matches.
MyFriendObject SrvSocialBusiness::getDataFriendFromListFriends(double id) {
    MyFriendObject result;
    result.init();
    for (const auto& listed : SrvController::rootLink.LIST_FRIENDS) {
        if (listed.facebookId != 0 && listed.facebookId == id) {
            result.nickname = listed.nickname;
            break;
        }
    }
    return result;
}

// An open friends screen shows the change; a closed one builds from the list at its next opening.
void SrvSocialBusiness::friendsChanged() {
    if (cont != nullptr && cont->ROOT != nullptr && cont->ROOT->FRIENDS) {
        cont->ROOT->FRIENDS->updateListFriends();
    }
}

void SrvSocialBusiness::onSocialUnfireds(const netclient::TypedObject& params) {
    if (cont == nullptr || !cont->checkStatus(params)) {
        return;
    }
    if (params.typeOf("unfired") != netclient::ValueType::Array) {
        runtime::Log::warn(logClass, "onSocialUnfireds", "no \"unfired\" array; ignored");
        return;
    }
    const auto& unfired = params.getArray("unfired").items();
    // Only the list is emptied. The four SOCIAL_ slots keep their earlier action until a new one
    // of the same kind replaces it.
    SOCIAL_ACTIONS.clear();
    // Set before the loop, because invite and share compare the list with this total while the
    // loop is still running. With a like and an invite the total is 2: the invite makes the list 1
    // long, and it is complete only once the like is listed too.
    TOTAL_UNFIREDS = static_cast<int>(unfired.size());
    for (const auto& value : unfired) {
        const auto* entry = value.as<netclient::TypedObject>();
        const auto action = entry != nullptr ? actionFrom(*entry) : std::nullopt;
        if (!action) {
            runtime::Log::warn(logClass, "onSocialUnfireds", "an action without an id or desc; skipped");
            continue;
        }
        checkSocialFired(*action);
    }
}

// Sorts by desc. Like and subscribe are stored first and checked afterwards, because the handler
// of the network's answer reads the stored slot. Invite and share have nothing to ask, so they go
// straight into the list.
void SrvSocialBusiness::checkSocialFired(const SocialAction& action) {
    if (action.desc == "social.like") {
        SOCIAL_LIKE = action;
        checkILike();
    } else if (action.desc == "social.subscribe") {
        SOCIAL_SUBSCRIBE = action;
        checkISubscribe();
    } else if (action.desc == "social.invite" || action.desc == "social.share") {
        (action.desc == "social.invite" ? SOCIAL_INVITE : SOCIAL_SHARE) = action;
        pushSocialAction(action);
        checkSocialUnfiredsReady();
    } else {
        runtime::Log::info(logClass, "checkSocialFired", "unknown action \"" + action.desc + "\"; ignored");
    }
}

// Asks for the row that links this player to the game's page; onLikeBody takes any row as a like.
// Without a logged-in player nothing is asked and the action stays unsorted.
void SrvSocialBusiness::checkILike() {
    const auto id = playerIdText("checkILike");
    if (!id) {
        return;
    }
    runtime::HttpRequest request;
    request.url = socialQueryBase + "/method/fql.query";
    // The empty token only avoids reading through a null pointer here: with no controller or root
    // object, askSocialNetwork returns before sending anything.
    request.query = {
        {"query", "SELECT url FROM url_like WHERE user_id=" + *id + " AND url='" + gamePageAddress + "'"},
        {"format", "json"},
        {"access_token", cont != nullptr && cont->ROOT != nullptr ? cont->ROOT->par_accessToken : ""}};
    askSocialNetwork("checkILike", std::move(request), &SrvSocialBusiness::onLikeBody);
}

void SrvSocialBusiness::checkISubscribe() {
    const auto id = playerIdText("checkISubscribe");
    if (!id) {
        return;
    }
    runtime::HttpRequest request;
    request.url = socialGraphBase + "/" + *id + "/permissions";
    request.query = {
        {"access_token", cont != nullptr && cont->ROOT != nullptr ? cont->ROOT->par_accessToken : ""}};
    askSocialNetwork("checkISubscribe", std::move(request), &SrvSocialBusiness::onPermissionsBody);
}

void SrvSocialBusiness::onLikeBody(const std::string& body) {
    // With exceptions switched off in the parser, a malformed body yields a discarded value, which
    // the next line tests, instead of throwing out of the callback.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !SOCIAL_LIKE) {
        runtime::Log::warn(logClass, "checkILike", "the answer is no JSON; left unsorted");
        return;
    }
    if (json.is_array() && !json.empty()) {
        // The action is not listed yet. It enters SOCIAL_ACTIONS when the server confirms it and
        // setSocialActionDone adds it, so the tally waits for that confirmation.
        fireSocialAction(SOCIAL_LIKE->id, 1);
        return;
    }
    pushSocialAction(*SOCIAL_LIKE);
    checkSocialUnfiredsReady();
}

void SrvSocialBusiness::onPermissionsBody(const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    // The order of these tests matters: operator[] on a const JSON object requires the key to
    // exist, so contains("data") must come before json["data"].
    if (json.is_discarded() || !json.is_object() || !json.contains("data") || !json["data"].is_array() ||
        !SOCIAL_SUBSCRIBE) {
        runtime::Log::warn(logClass, "checkISubscribe", "the answer holds no \"data\" array; left unsorted");
        return;
    }
    const auto& data = json["data"];
    // Only the first element is examined, and the presence of the key decides:
    // {"data":[{"publish_actions":1}]} fires the action, while {"data":[]} lists it as still open.
    if (!data.empty() && data[0].is_object() && data[0].contains("publish_actions")) {
        fireSocialAction(SOCIAL_SUBSCRIBE->id, 1);
        return;
    }
    pushSocialAction(*SOCIAL_SUBSCRIBE);
    checkSocialUnfiredsReady();
}

void SrvSocialBusiness::onSocialFired(const netclient::TypedObject& params) {
    if (cont == nullptr || !cont->checkStatus(params)) {
        return;
    }
    const auto fired = actionFrom(params);
    if (!fired) {
        runtime::Log::warn(logClass, "onSocialFired", "an answer without an id or desc; ignored");
        return;
    }
    // An invite can be fired many times, so a confirmation updates what is left instead of marking
    // it done: an amount of 12 leaves 50 - 12 = 38 uses.
    if (fired->desc == "social.invite") {
        if (SOCIAL_INVITE) {
            SOCIAL_INVITE->uses = inviteUses - fired->amount;
        }
        return;
    }
    if (fired->desc == "social.like" || fired->desc == "social.subscribe" || fired->desc == "social.share") {
        setSocialActionDone(*fired);
        return;
    }
    runtime::Log::info(logClass, "onSocialFired", "unknown action \"" + fired->desc + "\"; ignored");
}

// A share was listed earlier, so its confirmation just sets the flag and the size stays the same.
// A like fired straight from onLikeBody is not listed yet; it is added here as done, which raises
// the size and may complete the tally.
void SrvSocialBusiness::setSocialActionDone(SocialAction fired) {
    bool found = false;
    for (auto& action : SOCIAL_ACTIONS) {
        if (action.id == fired.id) {
            action.done = true;
            found = true;
        }
    }
    if (!found) {
        fired.done = true;
        SOCIAL_ACTIONS.push_back(std::move(fired));
    }
    checkSocialUnfiredsReady();
}

// Guards against listing an id twice, for instance when checkILike is run again, since a duplicate
// would distort the comparison with TOTAL_UNFIREDS.
void SrvSocialBusiness::pushSocialAction(const SocialAction& action) {
    const auto listed = std::any_of(SOCIAL_ACTIONS.begin(), SOCIAL_ACTIONS.end(),
                                    [&](const SocialAction& a) { return a.id == action.id; });
    if (!listed) {
        SOCIAL_ACTIONS.push_back(action);
    }
}

// Compares sizes only, so it also holds before any listing has arrived, when both sides are 0.
bool SrvSocialBusiness::socialUnfiredsComplete() {
    return static_cast<int>(SOCIAL_ACTIONS.size()) == TOTAL_UNFIREDS;
}

// No screen shows the sorted actions; the log says when they are all known.
void SrvSocialBusiness::checkSocialUnfiredsReady() {
    if (socialUnfiredsComplete()) {
        runtime::Log::info(logClass, "checkSocialUnfiredsReady",
                           std::to_string(TOTAL_UNFIREDS) + " social actions sorted");
    }
}

void SrvSocialBusiness::getListFriends() {
    const netclient::TypedObject empty;
    SrvController::sendToZone(cont, "lobby.listFriends", &empty);
}

void SrvSocialBusiness::getSocialUnfireds() {
    SrvController::sendToZone(cont, "social.unfired");
}

// Only reports the action. Nothing is marked done locally; that happens when onSocialFired reads
// the server's confirmation.
void SrvSocialBusiness::fireSocialAction(std::int64_t id, int amount) {
    netclient::TypedObject params;
    params.putLong("id", id);
    params.putInt("amount", amount);
    SrvController::sendToZone(cont, "social.fired", &params);
}

void SrvSocialBusiness::fireInviteAction(int amount) {
    fireKnown(SOCIAL_INVITE, "invite", amount);
}

void SrvSocialBusiness::fireLikeAction() {
    fireKnown(SOCIAL_LIKE, "like", 1);
}

void SrvSocialBusiness::fireShareAction() {
    fireKnown(SOCIAL_SHARE, "share", 1);
}

} // namespace orvex
