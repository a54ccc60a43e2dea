/*
 * Stores one row per player and match in SQLite and sums the rows into rankings when asked.
 * record() only adds rows, and no totals are kept, so rows() always reflects what has been
 * recorded so far. entriesOf() gives one account's rows unsummed, in the order they were recorded.
 */
#include "server/lobby/RankingStore.h"

namespace server {

RankingStore::RankingStore(Database& db)
    : db_(db) {
    // The two indexes serve the two ways of reading: by week for rows() and by account for
    // entriesOf().
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS match_results (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    week       INTEGER NOT NULL,
    year       INTEGER NOT NULL,
    won_coins  INTEGER NOT NULL,
    won_games  INTEGER NOT NULL,
    won_points INTEGER NOT NULL,
    level      INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS match_results_by_week ON match_results (year, week);
CREATE INDEX IF NOT EXISTS match_results_by_account ON match_results (account_id);
)sql");
}

bool RankingStore::record(const Entry& entry) {
    auto insert = db_.prepare("INSERT INTO match_results (account_id, week, year, won_coins, won_games, "
                              "won_points, level) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, entry.account)
        .bind(2, std::int64_t{entry.week})
        .bind(3, std::int64_t{entry.year})
        .bind(4, entry.wonCoins)
        .bind(5, entry.wonGames)
        .bind(6, entry.wonPoints)
        .bind(7, entry.level);
    insert.step();
    return insert.ok();
}

std::vector<RankingStore::Row> RankingStore::rows(std::optional<std::pair<int, int>> weekAndYear) {
    // Without a week the condition is left out and all matches count. The limit is numbered ?3 in
    // both forms, so its bind below does not depend on whether ?1 and ?2 are there.
    const std::string where = weekAndYear ? "WHERE r.week = ?1 AND r.year = ?2 " : "";
    // Name and level come from the account as it is now, not from the match rows. Equal points are
    // ordered by account id, which keeps places stable between calls.
    auto query = db_.prepare("SELECT COALESCE(a.nickname, a.login), SUM(r.won_coins), SUM(r.won_games), "
                             "SUM(r.won_points), a.level FROM match_results r JOIN accounts a ON a.id = "
                             "r.account_id " +
                             where + "GROUP BY r.account_id ORDER BY SUM(r.won_points) DESC, a.id LIMIT ?3");
    if (weekAndYear) {
        query.bind(1, std::int64_t{weekAndYear->first}).bind(2, std::int64_t{weekAndYear->second});
    }
    // Players past the first 50 are not returned, so a caller cannot tell place 51 from having no
    // matches.
    query.bind(3, std::int64_t{kRowLimit});
    std::vector<Row> out;
    while (query.step()) {
        out.push_back(
            {query.text(0), query.integer(1), query.integer(2), query.integer(3), query.integer(4)});
    }
    return out;
}

std::vector<RankingStore::Entry> RankingStore::entriesOf(std::int64_t account) {
    auto query = db_.prepare("SELECT week, year, won_coins, won_games, won_points, level FROM match_results "
                             "WHERE account_id = ?1 ORDER BY id");
    query.bind(1, account);
    std::vector<Entry> out;
    while (query.step()) {
        out.push_back({account, static_cast<int>(query.integer(0)), static_cast<int>(query.integer(1)),
                       query.integer(2), query.integer(3), query.integer(4), query.integer(5)});
    }
    return out;
}

} // namespace server
