/*
 * Stores each friendship as two rows, one per direction, in a table it creates when first needed.
 * Because add and remove always touch both rows in one statement, a lookup from either side needs
 * only the rows under its own account id.
 */
#include "server/lobby/FriendStore.h"

namespace server {

FriendStore::FriendStore(Database& db)
    : db_(db) {
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS friends (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    friend_id  INTEGER NOT NULL REFERENCES accounts(id),
    made_at    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, friend_id)
);
)sql");
}

bool FriendStore::add(std::int64_t account, std::int64_t other) {
    // The insert ignores rows that exist and would still succeed, so an existing friendship has to
    // be found beforehand to answer false.
    if (account == other || areFriends(account, other)) {
        return false;
    }
    // made_at takes the number of rows in the table rather than a time; friendsOf sorts by it.
    auto insert =
        db_.prepare("INSERT OR IGNORE INTO friends (account_id, friend_id, made_at) VALUES "
                    "(?1, ?2, (SELECT COUNT(*) FROM friends)), (?2, ?1, (SELECT COUNT(*) FROM friends))");
    insert.bind(1, account).bind(2, other);
    insert.step();
    // An insert yields no row, so success is read from ok() and not from step().
    return insert.ok();
}

bool FriendStore::remove(std::int64_t account, std::int64_t other) {
    // Deleting nothing is no error either, hence the question first.
    if (!areFriends(account, other)) {
        return false;
    }
    auto erase = db_.prepare("DELETE FROM friends WHERE (account_id = ?1 AND friend_id = ?2) OR "
                             "(account_id = ?2 AND friend_id = ?1)");
    erase.bind(1, account).bind(2, other);
    erase.step();
    return erase.ok();
}

bool FriendStore::areFriends(std::int64_t account, std::int64_t other) {
    auto query = db_.prepare("SELECT 1 FROM friends WHERE account_id = ?1 AND friend_id = ?2");
    query.bind(1, account).bind(2, other);
    return query.step();
}

std::vector<std::int64_t> FriendStore::friendsOf(std::int64_t account) {
    // The friend id settles equal made_at values, which keeps the order stable between calls.
    auto query =
        db_.prepare("SELECT friend_id FROM friends WHERE account_id = ?1 ORDER BY made_at, friend_id");
    query.bind(1, account);
    std::vector<std::int64_t> out;
    while (query.step()) {
        out.push_back(query.integer(0));
    }
    return out;
}

} // namespace server
