#include "orvex/business/SrvSocialBusiness.h"

#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvSocialBusiness";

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

void SrvSocialBusiness::onGetListFriends(const netclient::TypedObject&) {
    notYet("onGetListFriends");
}
void SrvSocialBusiness::onUpdateFriends(const netclient::TypedObject&) {
    notYet("onUpdateFriends");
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
