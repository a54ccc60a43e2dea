/*
 * Keeps the items that accounts own in one SQLite table, one row per entry. Each row holds its own
 * copy of kind, name, graphic and value, so an entry can be read back without a catalogue lookup.
 * The list and lookup methods share select(), which adds a condition to one query and turns the
 * rows into Items. Updates go straight to the table by entry id, or by account and kind; entry()
 * is the call that ties an id to an account.
 */
#include "server/lobby/ItemStore.h"

namespace server {

ItemStore::ItemStore(Database& db)
    : db_(db) {
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS owned_items (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    item_id    INTEGER NOT NULL,
    kind       TEXT NOT NULL,
    name       TEXT NOT NULL,
    graphic    TEXT NOT NULL,
    value      INTEGER NOT NULL DEFAULT 0,
    rem_uses   INTEGER NOT NULL DEFAULT 0,
    in_use     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS owned_items_by_account ON owned_items (account_id);
)sql");
}

// item.entryId is ignored, as the database picks the id. AUTOINCREMENT ids start at 1, which
// leaves 0 free to mean failure.
std::int64_t ItemStore::give(std::int64_t account, const Item& item) {
    auto insert = db_.prepare("INSERT INTO owned_items (account_id, item_id, kind, name, graphic, value, "
                              "rem_uses, in_use) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, account)
        .bind(2, item.itemId)
        .bind(3, item.kind)
        .bind(4, item.name)
        .bind(5, item.graphic)
        .bind(6, std::int64_t{item.value})
        .bind(7, item.remUses)
        .bind(8, std::int64_t{item.inUse ? 1 : 0});
    insert.step();
    return insert.ok() ? db_.lastInsertId() : 0;
}

// The condition is pasted into the SQL text, so it must be a fixed fragment starting with " AND",
// or empty for the whole account. Values go through ?1 and ?2.
std::vector<ItemStore::Item> ItemStore::select(std::string_view where, std::int64_t account,
                                               std::int64_t other) {
    auto query =
        db_.prepare("SELECT id, item_id, kind, name, graphic, value, rem_uses, in_use FROM owned_items "
                    "WHERE account_id = ?1" +
                    std::string(where) + " ORDER BY id");
    query.bind(1, account);
    // Fragments without ?2 leave other at 0, as there is nothing to bind. A lookup for id 0 leaves
    // ?2 as NULL, which equals no id, so it finds nothing.
    if (other != 0) {
        query.bind(2, other);
    }
    std::vector<Item> out;
    while (query.step()) {
        out.push_back({query.integer(0), query.integer(1), query.text(2), query.text(3), query.text(4),
                       static_cast<int>(query.integer(5)), query.integer(6), query.integer(7) != 0});
    }
    return out;
}

std::vector<ItemStore::Item> ItemStore::inUse(std::int64_t account) {
    return select(" AND in_use = 1", account);
}

std::vector<ItemStore::Item> ItemStore::owned(std::int64_t account) {
    return select("", account);
}

std::optional<ItemStore::Item> ItemStore::entry(std::int64_t account, std::int64_t entryId) {
    auto found = select(" AND id = ?2", account, entryId);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

// If the account holds the item more than once, ORDER BY id makes this the entry with the lowest
// id.
std::optional<ItemStore::Item> ItemStore::entryOfItem(std::int64_t account, std::int64_t itemId) {
    auto found = select(" AND item_id = ?2", account, itemId);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

// The sum is done in SQL, so it does not depend on an earlier read: 3 uses left plus 10 gives 13.
// An unknown entry id changes no row and gives false.
bool ItemStore::addUses(std::int64_t entryId, std::int64_t uses) {
    auto update = db_.prepare("UPDATE owned_items SET rem_uses = rem_uses + ?1 WHERE id = ?2");
    update.bind(1, uses).bind(2, entryId);
    update.step();
    return update.ok() && db_.changes() == 1;
}

// Unlike in addUses(), true only means that the statement ran; an unknown entry id still gives
// true.
bool ItemStore::setInUse(std::int64_t entryId, bool inUse) {
    auto update = db_.prepare("UPDATE owned_items SET in_use = ?1 WHERE id = ?2");
    update.bind(1, std::int64_t{inUse ? 1 : 0}).bind(2, entryId);
    update.step();
    return update.ok();
}

// To swap the item in use for another of its kind, call this before setInUse(), else the new one
// is taken off too.
bool ItemStore::takeOffKind(std::int64_t account, const std::string& kind) {
    auto update = db_.prepare("UPDATE owned_items SET in_use = 0 WHERE account_id = ?1 AND kind = ?2");
    update.bind(1, account).bind(2, kind);
    update.step();
    return update.ok();
}

int ItemStore::countInUse(std::int64_t account, const std::string& kind) {
    auto query =
        db_.prepare("SELECT COUNT(*) FROM owned_items WHERE account_id = ?1 AND kind = ?2 AND in_use = 1");
    query.bind(1, account).bind(2, kind);
    return query.step() ? static_cast<int>(query.integer(0)) : 0;
}

void ItemStore::setRemainingUses(std::int64_t entryId, std::int64_t remUses) {
    auto update = db_.prepare("UPDATE owned_items SET rem_uses = ?1 WHERE id = ?2");
    update.bind(1, remUses).bind(2, entryId);
    update.step();
}

} // namespace server
