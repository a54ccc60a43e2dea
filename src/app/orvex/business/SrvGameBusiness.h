#pragma once

#include "netclient/TypedObject.h"
#include "orvex/objects/UserInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

class GameView;
class SrvController;

// The match's protocol. Static operations over the one live controller;
// every request goes to the current room.
class SrvGameBusiness {
public:
    // The target of a special, each value sent only when set.
    struct SpecialData {
        int id = 0;
        std::optional<int> r;
        std::optional<int> nr;
        std::optional<int> nc;
        std::optional<int> d;
    };

    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

    static void onMessage(const netclient::TypedObject& params);
    static void onNewPlayer(const netclient::TypedObject& params);
    static void onPlayerStatus(const netclient::TypedObject& params);
    static void onGameStart(const netclient::TypedObject& params);
    static void onGameStartCancel(const netclient::TypedObject& params);
    static void onKillPlayer(const netclient::TypedObject& params);
    static void onStepStart(const netclient::TypedObject& params);
    static void onStepDrop(const netclient::TypedObject& params);
    static void onStepTurn(const netclient::TypedObject& params);
    static void onStepScore(const netclient::TypedObject& params);
    static void onStepScoreCompose(const netclient::TypedObject& params);
    static void onStepEnd(const netclient::TypedObject& params);
    static void onMouseMove(const netclient::TypedObject& params);
    static void onMouseUp(const netclient::TypedObject& params);
    static void onMouseDown(const netclient::TypedObject& params);
    static void onSyncReady();
    static void onSpecialSelected(const netclient::TypedObject& params);
    static void onSpecialRefill(const netclient::TypedObject& params);
    static void onSpecialEnergy(const netclient::TypedObject& params);
    static void onSpecialBags(const netclient::TypedObject& params);

    // The current room, read for the match screen; 0 or empty without one.
    static int getActUsersRoom();
    static int getMaxUsersRoom();
    static int getBetCoins();
    static int getBagCoins();
    // Zone, sub-zone and captures to win.
    static std::vector<int> getMatchType();
    static std::string getNameRoom();
    // The room's user of that id with its privilege level; none while the room does not list it.
    static std::optional<UserInfo> getUserInfo(std::int64_t id, int pos);

    static void sendStepDrop(int column, int seat, bool special = false,
                             const std::optional<SpecialData>& data = std::nullopt);
    static void sendSpecialSelected(int seat, int specialId);
    static void sendEnergyRefill();
    static void sendStepTimeout();
    static void getSpecialBags();

private:
    static const netclient::TypedObject* matchSettings();
    // The match screen for a step of the joined game room; null, with a log line, outside one.
    static GameView* matchScreen(const char* operation);
    // The error envelope checked by the controller; false without one.
    static bool checked(const netclient::TypedObject& params);
    static void queueScoreBody(const netclient::TypedObject& body, const std::string& kind,
                               const char* operation);
};

} // namespace orvex
