#pragma once

#include "server/Account.h"
#include "server/Database.h"

#include <optional>
#include <string_view>

namespace server {

// Accounts in the database. Login names and nicknames share one name space,
// compared in one form each (composed and case-folded, NameForms::key), so a
// plain login by either finds exactly one account.
class AccountStore {
public:
    static constexpr std::int64_t initialCoins = 500;
    static constexpr std::int64_t initialCredits = 10;

    explicit AccountStore(Database& db);

    std::optional<Account> findByLogin(std::string_view login);
    // A plain login may give the login name or the chosen nickname.
    std::optional<Account> findByName(std::string_view name);
    std::optional<Account> findById(std::int64_t id);

    // True when some account other than exceptId uses the name as its login
    // name or nickname.
    bool nameTaken(std::string_view name, std::int64_t exceptId = 0);

    struct NewAccount {
        std::string_view login = {};
        std::string_view platform = {};
        std::string_view passwordHash = {};
        std::string_view email = {};
        std::string_view birthday = {};
        std::string_view language = {};
    };
    // The new id, or nothing when the login name is taken or the write failed.
    std::optional<std::int64_t> create(const NewAccount& account);
    bool setNickname(std::int64_t id, std::string_view nickname);
    // Coins never go below zero; false when the account is missing.
    bool addCoins(std::int64_t id, std::int64_t delta);
    // A finished match: the coins won, the new points and level, one game
    // more and, for the winner, one win more.
    bool recordMatch(std::int64_t id, std::int64_t coinsWon, std::int64_t points, std::int64_t level,
                     bool won);

private:
    void addNameKeys();
    std::optional<Account> findOne(std::string_view where, std::string_view value);
    std::optional<Account> readRow(Statement& statement);

    Database& db_;
};

} // namespace server
