#pragma once

#include "server/Database.h"
#include "server/lobby/ItemStore.h"
#include "server/store/Catalogue.h"

#include <array>
#include <cstdint>
#include <optional>

namespace server {

class AccountStore;

// Buying with coins and putting owned items to use. Each buy is one database
// transaction: the balance and the requirements are checked, the coins taken
// and the item granted together, or nothing changes.
class Shop {
public:
    // The refusal codes the client's language table explains.
    static constexpr int kDatabaseError = 3;
    static constexpr int kNotEnoughCoins = 4;
    static constexpr int kNotEnoughCredits = 5;
    static constexpr int kAlreadyOwned = 19;
    static constexpr int kNotAvailable = 23;
    static constexpr int kLevelTooLow = 26;
    // A player may carry this many skills into a match.
    static constexpr int kMaxSkillsInUse = 5;
    // The skills a new account starts with, so that a first match has specials to play; each
    // costs no more than a match's starting energy.
    static constexpr std::array<int, 5> kStarterSkills{702, 703, 704, 707, 711};

    struct Bought {
        std::optional<Catalogue::Item> item; // set on success
        int refusal = 0;                     // else one of the codes above
    };

    Shop(Database& db, AccountStore& accounts, ItemStore& items, Catalogue& catalogue);

    // payment 0 pays in coins; the shop sells nothing for credits.
    Bought buy(std::int64_t account, int itemId, int payment, std::int64_t nowMs);
    // False when the entry is not the account's or the rule refuses it: one
    // skin, one colour and one energy bar in use, at most five skills, and
    // the last skin or colour worn stays on.
    bool use(std::int64_t account, std::int64_t entryId);
    // Gives a new account the starter skills, in use.
    void giveStarterSkills(std::int64_t account);
    bool unUse(std::int64_t account, std::int64_t entryId);

private:
    int refusalFor(std::int64_t account, const Catalogue::Item& item, int payment, std::int64_t nowMs);
    bool grant(std::int64_t account, const Catalogue::Item& item);
    bool putOn(std::int64_t account, const ItemStore::Item& entry);

    Database& db_;
    AccountStore& accounts_;
    ItemStore& items_;
    Catalogue& catalogue_;
};

} // namespace server
