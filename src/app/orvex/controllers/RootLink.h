#pragma once

#include "orvex/objects/Achievement.h"
#include "orvex/objects/LevelUpInfo.h"
#include "orvex/objects/MyFriendObject.h"
#include "orvex/objects/RankingRow.h"
#include "orvex/objects/UserData.h"
#include "orvex/objects/UserInfo.h"
#include "orvex/objects/UserLobbyObject.h"
#include "orvex/objects/UserStats.h"
#include "runtime/core/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What the connection side shares with the root object and the lobby
// screens: the state they read and the operations it calls on them. The
// root object and the screens fill the operations in; one left empty is
// logged and skipped, so the protocol side works on its own.
struct RootLink {
    // Shared state.
    std::optional<UserData> userData;
    std::optional<UserInfo> USER_OBJECT;
    std::vector<MyFriendObject> LIST_FRIENDS;
    // Reconnection base: 0 until the app's first successful connection, then 10000.
    std::int64_t TIME_RECONNECT = 0;

    // The root object.
    std::function<void(int coins, const std::string& idText, const UserStats& stats, int credits,
                       int achievement, bool ab)>
        showInfoUser;
    std::function<void()> onLogin;
    std::function<void()> showLoginBoxAgain;
    std::function<void()> showConnectionLost;
    std::function<void()> onLoginForTheFirstTime;
    std::function<void()> initNickRegister;
    std::function<void(const std::vector<Achievement>&)> onUnreadAchievements;
    // The lobby window's arrays, each only when the server sent it: daily, extra, destroy.
    using LobbyWindowArray = std::optional<std::vector<std::string>>;
    std::function<void(const LobbyWindowArray& daily, const LobbyWindowArray& extra,
                       const LobbyWindowArray& destroy)>
        onLobbyWindow;
    std::function<void(const LevelUpInfo&)> onLevelUp;
    // The highest completed stage, which is also the index of the next, and the next's zone and sub-zone.
    std::function<void(int scenario, int zone, int subZone)> setScenario;
    std::function<void(int stage)> showAlertScenarioComplete;
    // A lost connection leaves the match.
    std::function<void()> leaveMatch;
    // The screens.
    std::function<void(const std::vector<Achievement>&)> onAllAchievements;
    std::function<void(const std::vector<UserLobbyObject>&)> actListado;
    std::function<void(int)> actUserNumber;
    std::function<void(const std::vector<RankingRow>&, const std::string& type, int currentMonth,
                       int previousMonth)>
        updateRanking;

    // Calls the operation when it is wired, else says so in the log.
    template <class F, class... Args>
    static void call(const F& operation, std::string_view name, Args&&... args) {
        if (!operation) {
            runtime::Log::info("RootLink", name, "not wired; skipped");
            return;
        }
        operation(std::forward<Args>(args)...);
    }
};

} // namespace orvex
