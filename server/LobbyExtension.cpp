/*
 * Answers two lobby commands through the zone: a ping that reports head counts, and the saving of
 * a first nickname. install hands the registry a handler for each, and each handler replies to the
 * user who sent the request. The handlers hold a bare this, so the object must outlive any call
 * the registry makes to them.
 */
#include "server/LobbyExtension.h"

#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/ExtensionRegistry.h"
#include "server/Log.h"
#include "server/LoginService.h"
#include "server/Nicknames.h"
#include "server/Zone.h"

namespace server {

LobbyExtension::LobbyExtension(Zone& zone, AccountStore& accounts)
    : zone_(zone)
    , accounts_(accounts) {}

void LobbyExtension::install(ExtensionRegistry& registry) {
    registry.add("lobby.ping", [this](const ExtensionRequest& request) { ping(request); });
    registry.add("lobby.savenewuser", [this](const ExtensionRequest& request) { saveNewUser(request); });
}

void LobbyExtension::ping(const ExtensionRequest& request) {
    netclient::TypedObject answer;
    answer.putInt("playing", zone_.playingCount());
    answer.putInt("users", zone_.userCount());
    answer.putInt("game", zone_.gameRoomCount());
    zone_.sendExtension(request.user, "lobby.pingResponse", answer);
}

// Failures use lower-case keys beside "error", unlike the usual envelope:
// that is what the nickname form reads.
void LobbyExtension::saveNewUser(const ExtensionRequest& request) {
    const auto nickname = request.params.getText("nickname");
    const auto account = accounts_.findById(request.user.accountId());
    netclient::TypedObject answer;
    // Logs the refusal, fills the shared answer and sends it. The suggestion starts from the
    // nickname asked for, or from the login when that was empty; without an account it is an empty
    // string.
    auto fail = [&](int code, const std::string& message) {
        Log::info("LobbyExtension", "savenewuser",
                  "user " + std::to_string(request.user.id()) + ": " + message);
        answer.putBool("error", true);
        answer.putInt("idmessage", code);
        answer.putText("message", message);
        answer.putText(
            "recommendednick",
            account ? Nicknames::suggest(nickname.empty() ? account->login : nickname, accounts_, account->id)
                    : std::string());
        zone_.sendExtension(request.user, "lobby.savenewuser", answer);
    };
    // A nickname can be set here just once: an account that has one is refused before the new text
    // is even looked at.
    if (!account || !account->nickname.empty()) {
        fail(LoginService::nicknameInUse, "This account already has a nickname");
    } else if (!Nicknames::wellFormed(nickname)) {
        fail(LoginService::badNicknameLength,
             "The nickname must be longer than 3 and shorter than 20 characters");
    } else if (!accounts_.setNickname(account->id, nickname)) {
        // The store's own result decides whether the name was free, so no separate lookup comes
        // first that could disagree with it.
        fail(LoginService::nicknameInUse, "Nickname is already in use");
    } else {
        answer.putBool("error", false);
        answer.putText("nick", nickname);
        zone_.sendExtension(request.user, "lobby.savenewuser", answer);
    }
}

} // namespace server
