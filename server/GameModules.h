#pragma once

#include "server/lobby/DailyCoins.h"
#include "server/lobby/FriendStore.h"
#include "server/lobby/FriendsExtension.h"
#include "server/lobby/ItemStore.h"
#include "server/lobby/LobbyContext.h"
#include "server/lobby/LobbyLists.h"
#include "server/lobby/ProgressStore.h"
#include "server/lobby/RankingStore.h"
#include "server/match/SeededRandom.h"
#include "server/rooms/AsioScheduler.h"
#include "server/rooms/RoomsExtension.h"
#include "server/store/Catalogue.h"
#include "server/store/OfferCredits.h"
#include "server/store/Shop.h"
#include "server/store/StoreExtension.h"

#include <asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <string>

namespace server {

class AccountStore;
class Database;
class ExtensionRegistry;
class User;
class Zone;

// The lobby's lists, the friends, the daily coins, the store and the game rooms with
// their matches, over their tables of the database, wired into the zone.
class GameModules {
public:
    struct Clocks {
        std::function<std::int64_t()> wallClockMs; // UTC milliseconds
        match::Scheduler* scheduler = nullptr;     // nullptr: steady timers on the server's loop
        std::uint32_t botSeed = 0;
    };

    GameModules(Database& db, AccountStore& accounts, Zone& zone, asio::io_context& io, Clocks clocks);
    void install(ExtensionRegistry& registry);
    // A player has just entered the lobby after logging in.
    void welcome(User& user);
    // An account has just been made.
    void accountCreated(std::int64_t account) { shop_.giveStarterSkills(account); }

    // The offer wall's report of a completed offer: the coins once per offer,
    // and the player told when online. The operator's answer line.
    std::string creditOffer(std::int64_t account, const std::string& offerId, std::int64_t coins);

    RoomsExtension& rooms() { return rooms_; }
    const LobbyContext& context() const { return context_; }

private:
    FriendStore friends_;
    RankingStore ranking_;
    ProgressStore progress_;
    ItemStore items_;
    Catalogue catalogue_;
    LobbyContext context_;
    Shop shop_;
    OfferCredits offers_;
    StoreExtension store_;
    AsioScheduler steadyScheduler_;
    match::SeededRandom random_;
    LobbyLists lists_;
    FriendsExtension friendsExtension_;
    DailyCoins daily_;
    RoomsExtension rooms_;
};

} // namespace server
