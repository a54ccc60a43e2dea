#pragma once

#include "server/Database.h"

#include <cstdint>
#include <string>

namespace server {

// Coins for offers completed on the offer wall. Only the service's report
// (through the operator port) credits them, never a client; each offer id
// is credited once, in the same transaction as its coins.
class OfferCredits {
public:
    enum class Outcome { Credited, AlreadyCredited, NoAccount, Refused, DatabaseError };
    // No offer pays near this; a larger report is a mistake.
    static constexpr std::int64_t kMaxCoins = 100'000;
    static constexpr std::size_t kMaxOfferIdLength = 64;

    explicit OfferCredits(Database& db);

    Outcome credit(std::int64_t account, const std::string& offerId, std::int64_t coins, std::int64_t nowMs);
    // Letters, digits, '.', '-' and '_', at most kMaxOfferIdLength of them.
    static bool validOfferId(const std::string& offerId);

private:
    Database& db_;
};

} // namespace server
