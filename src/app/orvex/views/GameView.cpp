#include "orvex/views/GameView.h"

#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr const char* logClass = "GameView";
constexpr int seats = 2;

} // namespace

GameView::GameView(std::shared_ptr<runtime::Container> layer, std::optional<runtime::Rect>)
    : layer_(std::move(layer)) {
    _art = std::make_shared<runtime::Clip>();
    _art->setName("gameView");
    _art->setField<std::string>("className", "GameViewArt");
    layer_->addChild(_art);
}

void GameView::onFlagClick() {
    runtime::Log::info(logClass, "onFlagClick", "the give-up question comes with the match");
}

void GameView::initGame(bool tutorial) {
    if (tutorial) {
        runtime::Log::info(logClass, "initGame", "the tutorial match is not built; nothing starts");
        return;
    }
    resetVars();
    const auto controller = ROOT != nullptr ? ROOT->_srv : nullptr;
    const auto type = controller ? controller->getMatchType() : std::vector<int>{};
    zone_ = type.size() > 0 ? type[0] : 0;
    subZone_ = type.size() > 1 ? type[1] : 0;
    _art->setVisible(true);
    runtime::Log::info(logClass, "initGame",
                       "room " + std::to_string(ROOM_GAME_ID) + " " + ROOM_GAME_NAME + ", zone " +
                           std::to_string(zone_) + ", sub-zone " + std::to_string(subZone_));
}

void GameView::resetVars() {
    GUEST = false;
    CHALLENGE = false;
    USERS_PLAYING_LIST.assign(seats, std::nullopt);
    steps_.clear();
    scenarioCompleteToShow_ = -1;
}

void GameView::setPlaceholderSeats() {
    USERS_PLAYING_LIST.assign(seats, std::nullopt);
    for (auto& seat : USERS_PLAYING_LIST) {
        seat.emplace();
        seat->info.name = "aa";
        seat->color = "aa";
    }
}

void GameView::removePlayer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(USERS_PLAYING_LIST.size())) {
        runtime::Log::warn(logClass, "removePlayer", "no seat " + std::to_string(seat) + "; nothing emptied");
        return;
    }
    USERS_PLAYING_LIST[static_cast<std::size_t>(seat)].reset();
}

void GameView::actWaitUsers() {
    const auto controller = ROOT != nullptr ? ROOT->_srv : nullptr;
    const int users = controller ? controller->getActUsersRoom() : 0;
    const int capacity = controller ? controller->getMaxUsersRoom() : 0;
    runtime::Log::info(logClass, "actWaitUsers",
                       std::to_string(users) + " of " + std::to_string(capacity) + " in the room");
}

void GameView::nextStep(const std::string& kind, netclient::TypedObject step) {
    const bool endQueued =
        std::any_of(steps_.begin(), steps_.end(),
                    [](const netclient::TypedObject& queued) { return queued.getText("stepType") == "end"; });
    if (kind == "end" && endQueued) {
        runtime::Log::info(logClass, "nextStep", "an end step is already queued; dropped");
        return;
    }
    step.putText("stepType", kind);
    steps_.push_back(std::move(step));
}

void GameView::setScenarioCompleteToShow(int stage) {
    scenarioCompleteToShow_ = stage;
}

void GameView::onClickExitGame(bool force) {
    if (!force) {
        runtime::Log::info(logClass, "onClickExitGame", "the exit question comes with the match");
        return;
    }
    resetVars();
    STARTED_GAME = false;
    if (ROOT == nullptr || !ROOT->_srv) {
        runtime::Log::warn(logClass, "onClickExitGame", "no controller; the lobby is not asked for");
        return;
    }
    ROOT->_srv->joinLobbyRoom();
}

void GameView::onRoomRematch() {
    runtime::Log::info(logClass, "onRoomRematch", "the end-of-match pop-up comes with the match");
}

} // namespace orvex
