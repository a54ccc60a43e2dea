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
)sql");
}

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

std::vector<ItemStore::Item> ItemStore::inUse(std::int64_t account) {
    auto query = db_.prepare("SELECT id, item_id, kind, name, graphic, value, rem_uses FROM owned_items "
                             "WHERE account_id = ?1 AND in_use = 1 ORDER BY id");
    query.bind(1, account);
    std::vector<Item> out;
    while (query.step()) {
        out.push_back({query.integer(0), query.integer(1), query.text(2), query.text(3), query.text(4),
                       static_cast<int>(query.integer(5)), query.integer(6), true});
    }
    return out;
}

void ItemStore::setRemainingUses(std::int64_t entryId, std::int64_t remUses) {
    auto update = db_.prepare("UPDATE owned_items SET rem_uses = ?1 WHERE id = ?2");
    update.bind(1, remUses).bind(2, entryId);
    update.step();
}

} // namespace server
