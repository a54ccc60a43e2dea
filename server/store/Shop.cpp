/*
 * Sells catalogue items for coins, as purchases or gifts, and decides which owned items are worn.
 * A purchase runs inside one transaction: refusalFor checks the rules, debit takes the coins,
 * grant hands over the item, and only the commit makes it count, so an early return charges
 * nothing. Gifts take the same path with a filtered list of receivers and are not put on. use and
 * unUse change what is worn later, and putOn keeps one item in use for each kind except skills.
 */
#include "server/store/Shop.h"

#include "server/AccountStore.h"
#include "server/Log.h"
#include "server/Transaction.h"
#include "server/lobby/FriendStore.h"

#include <algorithm>

namespace server {

namespace {

// Skills can be bought again to add uses; other kinds are owned once.
bool stackable(const std::string& kind) {
    return kind == "skill";
}

bool looks(const std::string& kind) {
    return kind == "skin" || kind == "color";
}

} // namespace

Shop::Shop(Database& db, AccountStore& accounts, ItemStore& items, Catalogue& catalogue, FriendStore& friends)
    : db_(db)
    , accounts_(accounts)
    , items_(items)
    , catalogue_(catalogue)
    , friends_(friends) {}

// Returns the item with code 0, or no item and the reason for the refusal.
Shop::Bought Shop::buy(std::int64_t account, int itemId, int payment, std::int64_t nowMs) {
    const auto item = catalogue_.find(itemId);
    if (!item) {
        return {std::nullopt, kNotAvailable};
    }
    // Opened before the checks, so that they and the debit belong to the same transaction.
    Transaction transaction(db_);
    if (!transaction.open()) {
        return {std::nullopt, kDatabaseError};
    }
    if (const int refusal = refusalFor(account, *item, payment, nowMs); refusal != 0) {
        return {std::nullopt, refusal};
    }
    // The fallback to 0 is not reached with a bad price, because refusalFor has already refused an
    // item without one.
    if (!debit(account, Catalogue::coinPrice(*item).value_or(0))) {
        return {std::nullopt, kNotEnoughCoins};
    }
    if (!grant(account, *item) || !transaction.commit()) {
        Log::error("Shop", "buy", "item " + std::to_string(itemId) + " not granted; nothing was charged");
        return {std::nullopt, kDatabaseError};
    }
    return {item, 0};
}

// Takes the coins only when the balance covers them; false leaves it as it was.
bool Shop::debit(std::int64_t account, std::int64_t coins) {
    // The balance test is part of the update, so checking and taking are one step. With 100 coins
    // and a price of 120 no row matches and changes() is 0. A free item still matches the row and
    // passes.
    auto statement = db_.prepare("UPDATE accounts SET coins = coins - ?1 WHERE id = ?2 AND coins >= ?1");
    statement.bind(1, coins).bind(2, account);
    statement.step();
    return statement.ok() && db_.changes() == 1;
}

// Returns 0 when the purchase may go on. The order matters to buyGift, which ignores the last
// three reasons: they come after the checks that count for gifts too, so none of those is hidden
// behind them.
int Shop::refusalFor(std::int64_t account, const Catalogue::Item& item, int payment, std::int64_t nowMs) {
    // Only payment 0, in coins, is served; any other is answered as a lack of credits.
    if (payment != 0) {
        return kNotEnoughCredits;
    }
    // A finish date of 0 means no end, and the item still sells at the exact finish time. Testing
    // the price here lets the balance check below use it without asking again.
    if (item.retired || (item.finishDate != 0 && nowMs > item.finishDate) || !Catalogue::coinPrice(item)) {
        return kNotAvailable;
    }
    const auto buyer = accounts_.findById(account);
    if (!buyer) {
        return kDatabaseError;
    }
    if (buyer->level < item.requiredLevel) {
        return kLevelTooLow;
    }
    if (!stackable(item.kind) && items_.entryOfItem(account, item.id)) {
        return kAlreadyOwned;
    }
    if (buyer->coins < *Catalogue::coinPrice(item)) {
        return kNotEnoughCoins;
    }
    return 0;
}

// Must run inside the caller's transaction, since it can fail after the item is already stored.
bool Shop::grant(std::int64_t account, const Catalogue::Item& item, bool wear) {
    if (stackable(item.kind)) {
        if (const auto owned = items_.entryOfItem(account, item.id)) {
            // A skill already owned gets more uses on its existing entry instead of a second one,
            // and whether it is in use stays as it was.
            return items_.addUses(owned->entryId, item.maxGames);
        }
    }
    ItemStore::Item entry;
    entry.itemId = item.id;
    entry.kind = item.kind;
    entry.name = item.name;
    entry.graphic = item.equipmentGraphic;
    entry.value = item.value;
    entry.remUses = item.maxGames;
    // The new id is kept in the entry because putOn needs it; 0 means nothing was stored.
    entry.entryId = items_.give(account, entry);
    if (entry.entryId == 0) {
        return false;
    }
    if (!wear) {
        return true;
    }
    // What was bought is worn at once: a new look or bar replaces the one of
    // its kind, a skill joins the bag while there is room.
    if (stackable(item.kind) && items_.countInUse(account, item.kind) >= kMaxSkillsInUse) {
        // A full bag is no failure: the skill is owned and can be put in later with use.
        return true;
    }
    return putOn(account, entry);
}

void Shop::giveStarterSkills(std::int64_t account) {
    // One commit for all of them: a crowd registering at once costs the
    // network thread one write each, not a dozen. A skill that cannot be
    // given does not take the others back.
    Transaction transaction(db_);
    for (const int itemId : kStarterSkills) {
        const auto item = catalogue_.find(itemId);
        // No debit here, so these skills are free. A failure is logged and the loop goes on.
        if (!item || !grant(account, *item)) {
            Log::warn("Shop", "starter",
                      "account " + std::to_string(account) + ": skill " + std::to_string(itemId) +
                          " not given");
        }
    }
    transaction.commit();
}

// Takes off the others of the kind first, so two skins are not worn at once, though a skin and a
// colour can be. It is two writes: without a transaction around it, a failure between them would
// leave nothing of that kind on.
bool Shop::putOn(std::int64_t account, const ItemStore::Item& entry) {
    if (!stackable(entry.kind) && !items_.takeOffKind(account, entry.kind)) {
        return false;
    }
    return items_.setInUse(entry.entryId, true);
}

bool Shop::use(std::int64_t account, std::int64_t entryId) {
    const auto entry = items_.entry(account, entryId);
    if (!entry || entry->inUse) {
        return false;
    }
    // Only skills have uses and a bag limit. Other kinds replace what is worn, so they need no
    // room.
    if (stackable(entry->kind) &&
        (entry->remUses <= 0 || items_.countInUse(account, entry->kind) >= kMaxSkillsInUse)) {
        return false;
    }
    Transaction transaction(db_);
    return transaction.open() && putOn(account, *entry) && transaction.commit();
}

bool Shop::unUse(std::int64_t account, std::int64_t entryId) {
    const auto entry = items_.entry(account, entryId);
    if (!entry || !entry->inUse) {
        return false;
    }
    // Without a skin or a colour the lobby would send the player back to the
    // first-colour choice, where every colour they own is refused as owned.
    if (looks(entry->kind) && items_.countInUse(account, "skin") + items_.countInUse(account, "color") <= 1) {
        // With a skin and a colour on, the count is 2 and either may come off; the one left makes
        // it 1 and is refused.
        return false;
    }
    return items_.setInUse(entryId, false);
}

// Drops unfit receivers silently and keeps the order of the rest, so the caller must use the
// returned list for both price and delivery.
std::vector<std::int64_t> Shop::giftReceivers(std::int64_t buyer, const Catalogue::Item& item,
                                              const std::vector<std::int64_t>& named) {
    std::vector<std::int64_t> out;
    for (const auto receiver : named) {
        // Compared with those already accepted: 7, 7, 9 becomes 7, 9, and 7 is paid for once.
        const bool repeated = std::find(out.begin(), out.end(), receiver) != out.end();
        if (out.size() >= kMaxReceivers || repeated || receiver == buyer || !accounts_.findById(receiver) ||
            !friends_.areFriends(buyer, receiver) ||
            (!stackable(item.kind) && items_.entryOfItem(receiver, item.id))) {
            continue;
        }
        out.push_back(receiver);
    }
    return out;
}

Shop::Gifted Shop::buyGift(std::int64_t buyer, int itemId, int payment,
                           const std::vector<std::int64_t>& receivers, std::int64_t nowMs) {
    const auto item = catalogue_.find(itemId);
    if (!item) {
        return {std::nullopt, {}, kNotAvailable};
    }
    Transaction transaction(db_);
    if (!transaction.open()) {
        return {std::nullopt, {}, kDatabaseError};
    }
    // The buyer's own level and ownership play no part: the item is not for them.
    if (const int refusal = refusalFor(buyer, *item, payment, nowMs);
        refusal != 0 && refusal != kLevelTooLow && refusal != kAlreadyOwned && refusal != kNotEnoughCoins) {
        return {std::nullopt, {}, refusal};
    }
    // Filtered before the price is worked out, so the buyer pays only for those who will receive
    // it: an item at 240 coins for three receivers costs 720.
    const auto to = giftReceivers(buyer, *item, receivers);
    if (to.empty()) {
        return {std::nullopt, {}, kUnknownUser};
    }
    const auto price = Catalogue::coinPrice(*item).value_or(0);
    if (!debit(buyer, price * static_cast<std::int64_t>(to.size()))) {
        return {std::nullopt, {}, kNotEnoughCoins};
    }
    for (const auto receiver : to) {
        // Gifts are stored but not put on, so the receiver's look stays. One failed grant ends the
        // whole gift before the commit.
        if (!grant(receiver, *item, false)) {
            return {std::nullopt, {}, kDatabaseError};
        }
    }
    if (!transaction.commit()) {
        return {std::nullopt, {}, kDatabaseError};
    }
    return {item, to, 0};
}

// Returns the social ids that were paid, or an empty list when nobody qualified or a step failed.
// The two lists grow together: account ids for the payments, social ids for the answer.
std::vector<std::int64_t> Shop::sendCoins(std::int64_t sender, const std::vector<std::int64_t>& socialIds) {
    std::vector<std::int64_t> accounts;
    std::vector<std::int64_t> sentTo;
    for (const auto socialId : socialIds) {
        const auto account = socialId > 0 ? accounts_.findByLogin(std::to_string(socialId)) : std::nullopt;
        // A login with the same digits on another platform is skipped. Duplicates are compared by
        // account, so nobody is paid twice in one call.
        if (sentTo.size() >= kMaxReceivers || !account || account->platform != "FACEBOOK" ||
            account->id == sender ||
            std::find(accounts.begin(), accounts.end(), account->id) != accounts.end()) {
            continue;
        }
        accounts.push_back(account->id);
        sentTo.push_back(socialId);
    }
    Transaction transaction(db_);
    // The sender pays for all receivers in one debit, so a balance that covers only some of them
    // sends nothing.
    if (accounts.empty() || !transaction.open() ||
        !debit(sender, kSentGiftCoins * static_cast<std::int64_t>(accounts.size()))) {
        return {};
    }
    for (const auto account : accounts) {
        if (!accounts_.addCoins(account, kSentGiftCoins)) {
            return {};
        }
    }
    return transaction.commit() ? sentTo : std::vector<std::int64_t>{};
}

} // namespace server
