#pragma once

#include "orvex/objects/Achievement.h"
#include "orvex/objects/LevelUpInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class Clip;
}

namespace app {

class ZiboMobileiOS;

// The lobby's notices of rewards: the level-up pop-up 2 s after its push,
// the daily-coins and extra-coins pop-ups once the lobby is free, and one
// pop-up for each new achievement. All open on the top layer.
class LobbyNotices {
public:
    using Texts = std::optional<std::vector<std::string>>;

    explicit LobbyNotices(ZiboMobileiOS& root);
    ~LobbyNotices();
    LobbyNotices(const LobbyNotices&) = delete;
    LobbyNotices& operator=(const LobbyNotices&) = delete;

    void onLevelUp(const orvex::LevelUpInfo& info);
    // daily: [kind, coins, day reached]; extra: [kind, coins]; destroy is not shown.
    void onLobbyWindow(const Texts& daily, const Texts& extra, const Texts& destroy);
    void onUnreadAchievements(const std::vector<orvex::Achievement>& list);

    // No modal open, the login box hidden and the island map shown once.
    bool lobbyFree() const;

private:
    void pollWindow(const Texts& daily, const Texts& extra);
    void showDailyCoins(const std::vector<std::string>& daily);
    void showExtraCoins(const std::vector<std::string>& extra);
    void showDays(runtime::Clip& clip, int reached);
    // A coin pop-up over its backdrop, fitted and centred as every pop-up is.
    std::shared_ptr<runtime::Clip> openCoinPopup(const std::string& className, const std::string& name);
    void onTapOf(runtime::Clip& clip, const char* part, void (LobbyNotices::*action)());
    void clearTop();
    void openFreeCoins();

    ZiboMobileiOS& root_;
};

} // namespace app
