/*
 * Pays an account for a completed offer and records the offer id in the same transaction, so that
 * the record and the coins are kept or dropped together. The table's primary key, not a lookup
 * beforehand, decides whether an offer was already paid.
 */
#include "server/store/OfferCredits.h"

#include "server/Transaction.h"

#include <algorithm>
#include <cctype>

namespace server {

OfferCredits::OfferCredits(Database& db)
    : db_(db) {
    // The key is the offer id alone: an id paid to one account counts as credited for every other.
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS offer_credits (
    offer_id    TEXT PRIMARY KEY,
    account_id  INTEGER NOT NULL,
    coins       INTEGER NOT NULL,
    credited_at INTEGER NOT NULL
);
)sql");
}

bool OfferCredits::validOfferId(const std::string& offerId) {
    // The empty check is needed because all_of is true for an empty string.
    return !offerId.empty() && offerId.size() <= kMaxOfferIdLength &&
           std::all_of(offerId.begin(), offerId.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_';
           });
}

OfferCredits::Outcome OfferCredits::credit(std::int64_t account, const std::string& offerId,
                                           std::int64_t coins, std::int64_t nowMs) {
    // Account 0 is the id a client gives the wall before it knows its player.
    if (account <= 0 || coins < 0 || coins > kMaxCoins || !validOfferId(offerId)) {
        return Outcome::Refused;
    }
    Transaction transaction(db_);
    if (!transaction.open()) {
        return Outcome::DatabaseError;
    }
    auto record =
        db_.prepare("INSERT OR IGNORE INTO offer_credits (offer_id, account_id, coins, credited_at) "
                    "VALUES (?1, ?2, ?3, ?4)");
    record.bind(1, offerId).bind(2, account).bind(3, coins).bind(4, nowMs);
    record.step();
    if (!record.ok()) {
        return Outcome::DatabaseError;
    }
    // OR IGNORE makes a repeated id a success that changes no row, so the count tells the two
    // apart. It must be read before the next statement replaces it.
    if (db_.changes() != 1) {
        return Outcome::AlreadyCredited;
    }
    auto pay = db_.prepare("UPDATE accounts SET coins = coins + ?1 WHERE id = ?2");
    pay.bind(1, coins).bind(2, account);
    pay.step();
    if (!pay.ok()) {
        return Outcome::DatabaseError;
    }
    // An unknown account is no SQL error, just no row changed. Returning without the commit drops
    // the offer record too, so the id is not used up.
    if (db_.changes() != 1) {
        return Outcome::NoAccount;
    }
    return transaction.commit() ? Outcome::Credited : Outcome::DatabaseError;
}

} // namespace server
