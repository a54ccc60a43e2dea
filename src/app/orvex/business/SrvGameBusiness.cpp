#include "orvex/business/SrvGameBusiness.h"

#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvGameBusiness";

void notYet(const char* operation) {
    SrvController::notHandledYet(logClass, operation, SrvController::dispatching());
}

// A missing or mistyped setting reads as 0, with a log line.
int setting(const netclient::TypedObject* settings, const char* key) {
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

} // namespace

void SrvGameBusiness::onMessage(const netclient::TypedObject&) {
    notYet("onMessage");
}
void SrvGameBusiness::onNewPlayer(const netclient::TypedObject&) {
    notYet("onNewPlayer");
}
void SrvGameBusiness::onPlayerStatus(const netclient::TypedObject&) {
    notYet("onPlayerStatus");
}
void SrvGameBusiness::onGameStart(const netclient::TypedObject&) {
    notYet("onGameStart");
}
void SrvGameBusiness::onGameStartCancel(const netclient::TypedObject&) {
    notYet("onGameStartCancel");
}
void SrvGameBusiness::onKillPlayer(const netclient::TypedObject&) {
    notYet("onKillPlayer");
}
void SrvGameBusiness::onStepStart(const netclient::TypedObject&) {
    notYet("onStepStart");
}
void SrvGameBusiness::onStepDrop(const netclient::TypedObject&) {
    notYet("onStepDrop");
}
void SrvGameBusiness::onStepTurn(const netclient::TypedObject&) {
    notYet("onStepTurn");
}
void SrvGameBusiness::onStepScore(const netclient::TypedObject&) {
    notYet("onStepScore");
}
void SrvGameBusiness::onStepScoreCompose(const netclient::TypedObject&) {
    notYet("onStepScoreCompose");
}
void SrvGameBusiness::onStepEnd(const netclient::TypedObject&) {
    notYet("onStepEnd");
}
void SrvGameBusiness::onMouseMove(const netclient::TypedObject&) {
    notYet("onMouseMove");
}
void SrvGameBusiness::onMouseUp(const netclient::TypedObject&) {
    notYet("onMouseUp");
}
void SrvGameBusiness::onMouseDown(const netclient::TypedObject&) {
    notYet("onMouseDown");
}
void SrvGameBusiness::onSyncReady() {
    notYet("onSyncReady");
}
void SrvGameBusiness::onSpecialSelected(const netclient::TypedObject&) {
    notYet("onSpecialSelected");
}
void SrvGameBusiness::onSpecialRefill(const netclient::TypedObject&) {
    notYet("onSpecialRefill");
}
void SrvGameBusiness::onSpecialEnergy(const netclient::TypedObject&) {
    notYet("onSpecialEnergy");
}
void SrvGameBusiness::onSpecialBags(const netclient::TypedObject&) {
    notYet("onSpecialBags");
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
    return &cont->ROOM->variables().getObject("r");
}

int SrvGameBusiness::getActUsersRoom() {
    return cont && cont->ROOM ? cont->ROOM->userCount() : 0;
}

int SrvGameBusiness::getMaxUsersRoom() {
    return cont && cont->ROOM ? cont->ROOM->capacity() : 0;
}

int SrvGameBusiness::getBetCoins() {
    return setting(matchSettings(), "be");
}

int SrvGameBusiness::getBagCoins() {
    return setting(matchSettings(), "ba");
}

std::vector<int> SrvGameBusiness::getMatchType() {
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
    if (special && data) {
        params.putInt("type", data->id);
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
