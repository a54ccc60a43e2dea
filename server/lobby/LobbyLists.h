#pragma once

#include "server/lobby/LobbyContext.h"

namespace server {

class ExtensionRegistry;
struct ExtensionRequest;

// The lobby's read-only lists from the database: the rankings, the
// achievements, the completed stages and the (empty)
// social actions.
class LobbyLists {
public:
    explicit LobbyLists(LobbyContext context);
    void install(ExtensionRegistry& registry);

private:
    void ranking(const ExtensionRequest& request);
    void rankingByWeek(const ExtensionRequest& request);
    void unreadAchievements(const ExtensionRequest& request);
    void completedAchievements(const ExtensionRequest& request);
    void firedActions(const ExtensionRequest& request);
    void socialUnfired(const ExtensionRequest& request);

    LobbyContext context_;
};

} // namespace server
