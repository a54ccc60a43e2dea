#include "server/Database.h"

#include "server/Log.h"

#include <sqlite3.h>
#include <stdexcept>

namespace server {

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + path + ": " + reason);
    }
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    // With the write-ahead log, NORMAL syncs at checkpoints, not at every
    // commit: a write costs no disk flush on the network thread, and a crash
    // of the process loses nothing (a power cut may lose the last commits).
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    // The connection closes only once no statement is left.
    for (const auto& kept : shelf_) {
        sqlite3_finalize(kept.second);
    }
    sqlite3_close(db_);
}

bool Database::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::error("Database", "exec", message != nullptr ? message : "unknown error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

} // namespace server
