#include "orvex/business/SrvAchievementBusiness.h"

#include "orvex/controllers/SrvController.h"

namespace orvex {

namespace {

void notYet(const char* operation) {
    SrvController::notHandledYet("SrvAchievementBusiness", operation, SrvController::dispatching());
}

} // namespace

void SrvAchievementBusiness::setAchievementOk(const netclient::TypedObject&) {
    notYet("setAchievementOk");
}
void SrvAchievementBusiness::onAchievement(const netclient::TypedObject&) {
    notYet("onAchievement");
}
void SrvAchievementBusiness::onCompletedAchievements(const netclient::TypedObject&) {
    notYet("onCompletedAchievements");
}
void SrvAchievementBusiness::onUnreadAchievements(const netclient::TypedObject&) {
    notYet("onUnreadAchievements");
}

} // namespace orvex
