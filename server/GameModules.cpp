#include "server/GameModules.h"

#include "server/Zone.h"
#include "server/lobby/Profiles.h"

#include <chrono>
#include <random>

namespace server {

namespace {

std::function<std::int64_t()> systemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

} // namespace

GameModules::GameModules(Database& db, AccountStore& accounts, Zone& zone, asio::io_context& io,
                         Clocks clocks)
    : friends_(db)
    , ranking_(db)
    , progress_(db)
    , items_(db)
    , catalogue_(db)
    , context_{zone,       accounts,
               friends_,   ranking_,
               progress_,  items_,
               catalogue_, clocks.wallClockMs ? std::move(clocks.wallClockMs) : systemClock()}
    , shop_(db, accounts, items_, catalogue_)
    , store_(context_, shop_)
    , steadyScheduler_(io)
    , random_(clocks.botSeed != 0 ? clocks.botSeed : std::random_device{}())
    , lists_(context_)
    , friendsExtension_(context_)
    , daily_(context_)
    , rooms_(context_, friendsExtension_, io, clocks.scheduler ? *clocks.scheduler : steadyScheduler_,
             random_) {
    catalogue_.seedIfEmpty(context_.wallClockMs());
    zone.addObserver(rooms_);
}

void GameModules::install(ExtensionRegistry& registry) {
    lists_.install(registry);
    store_.install(registry);
    friendsExtension_.install(registry);
    rooms_.install(registry);
}

void GameModules::welcome(User& user) {
    store_.refreshBenefits(user);
    // The daily coins refresh "u" themselves; otherwise the achievement
    // counter still needs its first value.
    if (!daily_.grant(user)) {
        Profiles::refresh(context_, user);
    }
}

} // namespace server
