#include "orvex/business/SrvSocialBusiness.h"

#include "ZiboMobileiOS.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/FriendsView.h"
#include "runtime/core/Log.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr const char* logClass = "SrvSocialBusiness";

std::string textOr(const netclient::TypedObject& params, std::string_view key) {
    return params.typeOf(key) == netclient::ValueType::Text ? params.getText(key) : std::string();
}

// The item's kind: the first of its types, sent as a text array or as an array of texts.
std::string firstType(const netclient::TypedObject& item) {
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

void notYet(const char* operation) {
    SrvController::notHandledYet(logClass, operation, SrvController::dispatching());
}

void fireKnown(const std::optional<std::int64_t>& id, const char* action, int amount) {
    if (!id) {
        runtime::Log::info(logClass, "fireSocialAction",
                           std::string(action) + " action not known yet; not sent");
        return;
    }
    SrvSocialBusiness::fireSocialAction(*id, amount);
}

} // namespace

void SrvSocialBusiness::onGetListFriends(const netclient::TypedObject& params) {
    runtime::Log::info(logClass, "onGetListFriends");
    if (cont == nullptr || !cont->checkStatus(params)) {
        return;
    }
    LobbyController::setFunctionDone("onGetListFriends");
    std::vector<MyFriendObject> friends;
    if (params.typeOf("f") == netclient::ValueType::Array) {
        for (const auto& value : params.getArray("f").items()) {
            const auto* entry = value.as<netclient::TypedObject>();
            if (entry == nullptr || textOr(*entry, "nickname").empty()) {
                runtime::Log::info(logClass, "onGetListFriends", "an entry without a nickname; skipped");
                continue;
            }
            friends.push_back(friendFromAnswer(*entry));
        }
    }
    SrvController::rootLink._LIST_FRIENDS = std::move(friends);
    const auto& screen = cont->ROOT->_FRIENDS;
    if (screen && screen->_art && screen->_art->visible()) {
        RootLink::call(SrvController::rootLink.updateListFriends, "updateListFriends");
    }
}

MyFriendObject SrvSocialBusiness::friendFromAnswer(const netclient::TypedObject& entry) {
    const bool online = entry.getBool("online");
    std::string skin;
    if (online && entry.typeOf("inv") == netclient::ValueType::Array) {
        for (const auto& value : entry.getArray("inv").items()) {
            const auto* owned = value.as<netclient::TypedObject>();
            if (owned == nullptr || owned->typeOf("item") != netclient::ValueType::Object) {
                continue;
            }
            const auto& item = owned->getObject("item");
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
    const auto nickname = textOr(params, "nickname");
    auto& friends = SrvController::rootLink._LIST_FRIENDS;
    const auto found = std::find_if(friends.begin(), friends.end(),
                                    [&](const MyFriendObject& f) { return f.nickname == nickname; });
    if (nickname.empty() || found == friends.end()) {
        runtime::Log::info(logClass, "onUpdateFriends", "\"" + nickname + "\" is no listed friend");
        return;
    }
    const auto fb = params.findInteger("f").value_or(0);
    MyFriendObject updated;
    updated.init(nickname, params.getInt("points"), params.getInt("coins"), static_cast<double>(fb),
                 params.getBool("online"), textOr(params, "i"), "", found->level, found->achievement,
                 params.getBool("isPlaying"), found->zibSkin);
    *found = std::move(updated);
    friendsChanged();
}

void SrvSocialBusiness::updateFriendOnLobby(const netclient::User& user, bool onlineStatus) {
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
    bool matched = false;
    for (auto& listed : SrvController::rootLink._LIST_FRIENDS) {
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

MyFriendObject SrvSocialBusiness::getDataFriendFromListFriends(double id) {
    MyFriendObject result;
    result.init();
    for (const auto& listed : SrvController::rootLink._LIST_FRIENDS) {
        if (listed.facebookId != 0 && listed.facebookId == id) {
            result.nickname = listed.nickname;
            break;
        }
    }
    return result;
}

void SrvSocialBusiness::friendsChanged() {
    RootLink::call(SrvController::rootLink.updateListFriends, "updateListFriends");
}
void SrvSocialBusiness::onSocialFired(const netclient::TypedObject&) {
    notYet("onSocialFired");
}
void SrvSocialBusiness::onSocialUnfireds(const netclient::TypedObject&) {
    notYet("onSocialUnfireds");
}

void SrvSocialBusiness::getListFriends() {
    const netclient::TypedObject empty;
    SrvController::sendToZone(cont, "lobby.listFriends", &empty);
}

void SrvSocialBusiness::getSocialUnfireds() {
    SrvController::sendToZone(cont, "social.unfired");
}

void SrvSocialBusiness::fireSocialAction(std::int64_t id, int amount) {
    netclient::TypedObject params;
    params.putLong("id", id);
    params.putInt("amount", amount);
    SrvController::sendToZone(cont, "social.fired", &params);
}

void SrvSocialBusiness::fireInviteAction(int amount) {
    fireKnown(inviteActionId, "invite", amount);
}

void SrvSocialBusiness::fireLikeAction() {
    fireKnown(likeActionId, "like", 1);
}

void SrvSocialBusiness::fireShareAction() {
    fireKnown(shareActionId, "share", 1);
}

} // namespace orvex
