#pragma once

#include <cstdint>
#include <functional>

namespace server {

class AccountStore;
class Catalogue;
class FriendStore;
class ItemStore;
class ProgressStore;
class RankingStore;
class Zone;

// What the lobby and room modules share: the zone, the stores, and the wall
// clock (UTC milliseconds) that dates the daily coins and the ranking weeks.
struct LobbyContext {
    Zone& zone;
    AccountStore& accounts;
    FriendStore& friends;
    RankingStore& ranking;
    ProgressStore& progress;
    ItemStore& items;
    Catalogue& catalogue;
    std::function<std::int64_t()> wallClockMs;
};

} // namespace server
