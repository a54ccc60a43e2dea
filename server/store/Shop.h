#pragma once

#include "server/Database.h"
#include "server/lobby/ItemStore.h"
#include "server/store/Catalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace server {

class AccountStore;
class FriendStore;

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
    struct Gifted {
        std::optional<Catalogue::Item> item; // set on success
        std::vector<std::int64_t> receivers; // those who got it, in the order named
        int refusal = 0;
    };
    static constexpr int kUnknownUser = 28;
    // A gift goes to at most this many receivers at once.
    static constexpr std::size_t kMaxReceivers = 50;
    // The coins each receiver of a sent gift gets, paid by the sender.
    static constexpr std::int64_t kSentGiftCoins = 1;

    Shop(Database& db, AccountStore& accounts, ItemStore& items, Catalogue& catalogue, FriendStore& friends);

    // payment 0 pays in coins; the shop sells nothing for credits.
    Bought buy(std::int64_t account, int itemId, int payment, std::int64_t nowMs);
    // False when the entry is not the account's or the rule refuses it: one
    // skin, one colour and one energy bar in use, at most five skills, and
    // the last skin or colour worn stays on.
    bool use(std::int64_t account, std::int64_t entryId);
    // Gives a new account the starter skills, in use.
    void giveStarterSkills(std::int64_t account);
    bool unUse(std::int64_t account, std::int64_t entryId);
    // The buyer pays the item once for each receiver that may have it (an
    // account of the buyer's friends that does not own the look already),
    // in one transaction; a gift is owned, not worn. Receivers are account ids.
    Gifted buyGift(std::int64_t buyer, int itemId, int payment, const std::vector<std::int64_t>& receivers,
                   std::int64_t nowMs);
    // Coins to the social-network friends the sender names, paid by the
    // sender, in one transaction; those without an account here get none.
    std::vector<std::int64_t> sendCoins(std::int64_t sender, const std::vector<std::int64_t>& socialIds);

private:
    int refusalFor(std::int64_t account, const Catalogue::Item& item, int payment, std::int64_t nowMs);
    bool grant(std::int64_t account, const Catalogue::Item& item, bool wear = true);
    bool debit(std::int64_t account, std::int64_t coins);
    std::vector<std::int64_t> giftReceivers(std::int64_t buyer, const Catalogue::Item& item,
                                            const std::vector<std::int64_t>& named);
    bool putOn(std::int64_t account, const ItemStore::Item& entry);

    Database& db_;
    AccountStore& accounts_;
    ItemStore& items_;
    Catalogue& catalogue_;
    FriendStore& friends_;
};

} // namespace server
