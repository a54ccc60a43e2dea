/*
 * Stores completed stages, reached achievements and the run of login days, one SQLite table for
 * each. The first two are sets: the primary key refuses a second row, and completeStage() and
 * achieve() report whether a row was new. daily_logins keeps a single row per account, which
 * claimDay() reads, judges and overwrites.
 */
#include "server/lobby/ProgressStore.h"

#include <algorithm>

namespace server {

ProgressStore::ProgressStore(Database& db)
    : db_(db) {
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS completed_stages (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    zone       INTEGER NOT NULL,
    sub_zone   INTEGER NOT NULL,
    PRIMARY KEY (account_id, zone, sub_zone)
);
CREATE TABLE IF NOT EXISTS achievements (
    account_id     INTEGER NOT NULL REFERENCES accounts(id),
    achievement_id TEXT NOT NULL,
    announced      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, achievement_id)
);
CREATE TABLE IF NOT EXISTS daily_logins (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    last_day   INTEGER NOT NULL,
    streak     INTEGER NOT NULL
);
)sql");
}

bool ProgressStore::completeStage(std::int64_t account, Stage stage) {
    auto insert = db_.prepare(
        "INSERT OR IGNORE INTO completed_stages (account_id, zone, sub_zone) VALUES (?1, ?2, ?3)");
    insert.bind(1, account).bind(2, std::int64_t{stage.zone}).bind(3, std::int64_t{stage.subZone});
    insert.step();
    // A stage already stored is ignored without an error, so ok() alone cannot tell new from old.
    // changes() gives 1 for a new row and 0 for an ignored one; it speaks of the connection's last
    // write, so no other write may come in between.
    auto changed = db_.prepare("SELECT changes()");
    return insert.ok() && changed.step() && changed.integer(0) > 0;
}

std::vector<ProgressStore::Stage> ProgressStore::stages(std::int64_t account) {
    auto query = db_.prepare(
        "SELECT zone, sub_zone FROM completed_stages WHERE account_id = ?1 ORDER BY zone, sub_zone");
    query.bind(1, account);
    std::vector<Stage> out;
    while (query.step()) {
        out.push_back({static_cast<int>(query.integer(0)), static_cast<int>(query.integer(1))});
    }
    return out;
}

// Works like completeStage(). The announced column is left to its default 0, so a new achievement
// starts as unread.
bool ProgressStore::achieve(std::int64_t account, const std::string& id) {
    auto insert =
        db_.prepare("INSERT OR IGNORE INTO achievements (account_id, achievement_id) VALUES (?1, ?2)");
    insert.bind(1, account).bind(2, id);
    insert.step();
    auto changed = db_.prepare("SELECT changes()");
    return insert.ok() && changed.step() && changed.integer(0) > 0;
}

// rowid follows insertion, so the list runs in the order the achievements were reached.
std::vector<ProgressStore::Achieved> ProgressStore::achieved(std::int64_t account) {
    auto query = db_.prepare(
        "SELECT achievement_id, announced FROM achievements WHERE account_id = ?1 ORDER BY rowid");
    query.bind(1, account);
    std::vector<Achieved> out;
    while (query.step()) {
        out.push_back({query.text(0), query.integer(1) != 0});
    }
    return out;
}

void ProgressStore::markAnnounced(std::int64_t account) {
    auto update = db_.prepare("UPDATE achievements SET announced = 1 WHERE account_id = ?1");
    update.bind(1, account);
    update.step();
}

// dayNumber must rise by exactly 1 from one day to the next, since the streak is judged by that
// difference. An account without a row starts at 1.
int ProgressStore::claimDay(std::int64_t account, std::int64_t dayNumber) {
    auto query = db_.prepare("SELECT last_day, streak FROM daily_logins WHERE account_id = ?1");
    query.bind(1, account);
    int streak = 1;
    if (query.step()) {
        const auto lastDay = query.integer(0);
        // A day before the last claimed one also counts as claimed, so a clock set back earns
        // nothing.
        if (dayNumber <= lastDay) {
            return 0;
        }
        const auto previous = static_cast<int>(query.integer(1));
        // With last day 100 and streak 4, day 101 gives min(5, 5) = 5 and day 102 gives min(6, 5)
        // = 5. Skipping day 103 and coming on day 104 gives 1.
        streak = dayNumber == lastDay + 1 ? std::min(previous + 1, kLongestStreak) : 1;
    }
    auto write = db_.prepare("INSERT INTO daily_logins (account_id, last_day, streak) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT(account_id) DO UPDATE SET last_day = ?2, streak = ?3");
    write.bind(1, account).bind(2, dayNumber).bind(3, std::int64_t{streak});
    write.step();
    // A streak that could not be stored is not reported; 0 then reads like a day already claimed.
    return write.ok() ? streak : 0;
}

} // namespace server
