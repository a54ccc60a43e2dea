/*
 * Builds the stores and the modules that work on them, and connects them to the zone. The modules
 * share one LobbyContext, made from the stores, the zone, the accounts and a clock. After
 * construction, install hands the modules' commands to the registry, welcome runs for each player
 * who enters the lobby, and creditOffer books an offer's coins first and then tells the player if
 * online.
 */
#include "server/GameModules.h"

#include "netclient/TypedValue.h"
#include "server/Log.h"
#include "server/User.h"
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

// The offer wall's name, as the client's free-coins screen knows it.
constexpr const char* kOfferWallService = "rewardo";

} // namespace

// Members are built in the order the header declares them, not the order written here: the stores
// must stay ahead of context_, and context_ ahead of the modules that take it. Without a wall
// clock the system's is used. A botSeed of 0 draws a seed from random_device; another value is
// used as it is, so a run can be repeated.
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
    , shop_(db, accounts, items_, catalogue_, friends_)
    , offers_(db)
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

std::string GameModules::creditOffer(std::int64_t account, const std::string& offerId, std::int64_t coins) {
    using Outcome = OfferCredits::Outcome;
    // Every refusal returns from inside the switch, so only a fresh credit reaches the log line
    // and the push below.
    switch (offers_.credit(account, offerId, coins, context_.wallClockMs())) {
    case Outcome::Credited:
        break;
    case Outcome::AlreadyCredited:
        Log::warn("GameModules", "creditOffer", "offer " + offerId + " was credited before; refused");
        return "error: offer already credited";
    case Outcome::NoAccount:
        return "error: no account " + std::to_string(account);
    case Outcome::Refused:
        return "error: an account id above 0, an offer id of letters and digits and 0 to " +
               std::to_string(OfferCredits::kMaxCoins) + " coins are needed";
    case Outcome::DatabaseError:
        return "error: not credited";
    }
    Log::info("GameModules", "creditOffer", "account " + std::to_string(account) + ": offer credited");
    // The coins are booked by now. A player who is offline gets no push, and the answer is still
    // "ok".
    if (auto* user = context_.zone.findUserByAccount(account)) {
        Profiles::refresh(context_, *user);
        netclient::TypedObject push;
        push.putText("p", kOfferWallService);
        push.putInt("c", static_cast<std::int32_t>(coins));
        context_.zone.sendExtension(*user, "offer.complete", push);
    }
    return "ok";
}

} // namespace server
