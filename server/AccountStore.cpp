/*
 * Keeps player accounts in an SQLite table and finds them again by id or by name. Opening the
 * store creates the table and then the key columns, which the name queries and writes below rely
 * on. Names are turned into their key before they are compared, and the key is written in the same
 * statement as the name it belongs to. The lookups share one column list and one row reader.
 */
#include "server/AccountStore.h"

#include "server/Log.h"
#include "server/NameForms.h"

#include <string>

namespace server {

namespace {

// Runs at each opening and leaves an existing table as it is. The key columns are missing here on
// purpose of order: addNameKeys adds them, to a new table too. A nickname stays NULL until chosen,
// and UNIQUE lets many rows be NULL. Coins and credits have no default, so an insert must supply
// them.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    login         TEXT NOT NULL UNIQUE COLLATE NOCASE,
    platform      TEXT NOT NULL,
    password_hash TEXT NOT NULL DEFAULT '',
    nickname      TEXT UNIQUE COLLATE NOCASE,
    email         TEXT NOT NULL DEFAULT '',
    birthday      TEXT NOT NULL DEFAULT '',
    language      TEXT NOT NULL DEFAULT '',
    coins         INTEGER NOT NULL,
    credits       INTEGER NOT NULL,
    points        INTEGER NOT NULL DEFAULT 0,
    level         INTEGER NOT NULL DEFAULT 1,
    games_played  INTEGER NOT NULL DEFAULT 0,
    games_won     INTEGER NOT NULL DEFAULT 0,
    created_at    TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
)sql";

// Names compare in one form each (NameForms::key), kept beside them. A
// database from before the keys gets them on opening.
constexpr const char* keyIndexes = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS accounts_login_key ON accounts (login_key);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_nickname_key ON accounts (nickname_key);
)sql";

// The order of the columns is what readRow counts on, so change both together. The text ends in
// WHERE for the caller to append a condition, and COALESCE turns a NULL nickname into an empty
// string.
constexpr std::string_view columns =
    "SELECT id, login, platform, password_hash, COALESCE(nickname, ''), coins, "
    "credits, points, level, games_played, games_won FROM accounts WHERE ";

} // namespace

AccountStore::AccountStore(Database& db)
    : db_(db) {
    db_.exec(schema);
    addNameKeys();
}

void AccountStore::addNameKeys() {
    // The column's presence marks the work as done. A new table has no such column either and
    // takes the same path with no rows to fill.
    if (db_.prepare("SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'login_key'").step()) {
        return;
    }
    // SQLite cannot add a column that is UNIQUE, so the columns come plain and the indexes enforce
    // uniqueness once the rows are filled.
    db_.exec("ALTER TABLE accounts ADD COLUMN login_key TEXT");
    db_.exec("ALTER TABLE accounts ADD COLUMN nickname_key TEXT");
    auto rows = db_.prepare("SELECT id, login, nickname FROM accounts");
    while (rows.step()) {
        auto update = db_.prepare("UPDATE accounts SET login_key = ?1, nickname_key = ?2 WHERE id = ?3");
        const auto nickname = rows.text(2);
        update.bind(1, NameForms::key(rows.text(1))).bind(3, rows.integer(0));
        // Without a nickname ?2 stays unbound, which SQLite takes as NULL. Empty keys would
        // collide in the unique index from the second such account on; NULLs do not.
        if (!nickname.empty()) {
            update.bind(2, NameForms::key(nickname));
        }
        update.step();
    }
    if (!db_.exec(keyIndexes)) {
        Log::error("AccountStore", "open", "names that read alike are held by more than one account");
    }
}

std::optional<Account> AccountStore::findByLogin(std::string_view login) {
    return findOne("login_key = ?1", NameForms::key(login));
}

// The login name is tried first, and a nickname counts when no login name matches.
std::optional<Account> AccountStore::findByName(std::string_view name) {
    if (auto byLogin = findByLogin(name)) {
        return byLogin;
    }
    return findOne("nickname_key = ?1", NameForms::key(name));
}

std::optional<Account> AccountStore::findById(std::int64_t id) {
    auto statement = db_.prepare(std::string(columns) + "id = ?1");
    statement.bind(1, id);
    return readRow(statement);
}

// One binding of ?1 serves both comparisons. Ids start at 1, so the default exceptId of 0 leaves
// no account out.
bool AccountStore::nameTaken(std::string_view name, std::int64_t exceptId) {
    auto statement = db_.prepare(
        "SELECT 1 FROM accounts WHERE (login_key = ?1 OR nickname_key = ?1) AND id != ?2 LIMIT 1");
    statement.bind(1, NameForms::key(name)).bind(2, exceptId);
    return statement.step();
}

std::optional<std::int64_t> AccountStore::create(const NewAccount& account) {
    // The unique index on login_key compares login names with each other; this check also catches
    // a name that is someone's nickname.
    if (nameTaken(account.login)) {
        return std::nullopt;
    }
    auto statement =
        db_.prepare("INSERT INTO accounts (login, platform, password_hash, email, birthday, language, "
                    "coins, credits, login_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    statement.bind(1, account.login)
        .bind(2, account.platform)
        .bind(3, account.passwordHash)
        .bind(4, account.email)
        .bind(5, account.birthday)
        .bind(6, account.language)
        .bind(7, initialCoins)
        .bind(8, initialCredits)
        .bind(9, NameForms::key(account.login));
    statement.step();
    // The insert itself can still be refused, for instance by a UNIQUE constraint.
    if (!statement.ok()) {
        return std::nullopt;
    }
    return db_.lastInsertId();
}

// The account's own id is excepted, so players may take their login name as nickname or change its
// spelling.
bool AccountStore::setNickname(std::int64_t id, std::string_view nickname) {
    if (nameTaken(nickname, id)) {
        return false;
    }
    auto statement = db_.prepare("UPDATE accounts SET nickname = ?1, nickname_key = ?2 WHERE id = ?3");
    statement.bind(1, nickname).bind(2, NameForms::key(nickname)).bind(3, id);
    statement.step();
    return statement.ok();
}

// The clamp is part of the UPDATE: 30 coins and a delta of -50 give MAX(0, -20), so 0. An UPDATE
// that matches no row still succeeds, hence the lookup afterwards to tell a missing account.
bool AccountStore::addCoins(std::int64_t id, std::int64_t delta) {
    auto statement = db_.prepare("UPDATE accounts SET coins = MAX(0, coins + ?1) WHERE id = ?2");
    statement.bind(1, delta).bind(2, id);
    statement.step();
    return statement.ok() && findById(id).has_value();
}

// Coins and game counts are added to the stored values, while points and level replace them, so
// callers pass new totals for those two.
bool AccountStore::recordMatch(std::int64_t id, std::int64_t coinsWon, std::int64_t points,
                               std::int64_t level, bool won) {
    auto statement = db_.prepare("UPDATE accounts SET coins = coins + ?1, points = ?2, level = ?3, "
                                 "games_played = games_played + 1, games_won = games_won + ?4 WHERE id = ?5");
    statement.bind(1, coinsWon).bind(2, points).bind(3, level).bind(4, std::int64_t{won ? 1 : 0}).bind(5, id);
    statement.step();
    return statement.ok();
}

// The condition becomes part of the SQL text, so pass fixed text with ?1 in it; the value is
// bound.
std::optional<Account> AccountStore::findOne(std::string_view where, std::string_view value) {
    auto statement = db_.prepare(std::string(columns) + std::string(where));
    statement.bind(1, value);
    return readRow(statement);
}

// Takes the first row of a statement whose parameters are already bound.
std::optional<Account> AccountStore::readRow(Statement& statement) {
    if (!statement.step()) {
        return std::nullopt;
    }
    Account account;
    account.id = statement.integer(0);
    account.login = statement.text(1);
    account.platform = statement.text(2);
    account.passwordHash = statement.text(3);
    account.nickname = statement.text(4);
    account.coins = statement.integer(5);
    account.credits = statement.integer(6);
    account.points = statement.integer(7);
    account.level = statement.integer(8);
    account.gamesPlayed = statement.integer(9);
    account.gamesWon = statement.integer(10);
    return account;
}

} // namespace server
