#include "runtime/store/SqliteDatabase.h"

#include "runtime/core/Log.h"

#include <sqlite3.h>
#include <system_error>

namespace runtime {

namespace {

constexpr std::string_view logClass = "SqliteDatabase";

} // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file, std::string_view schema, std::string owner)
    : file_(std::move(file))
    , owner_(std::move(owner)) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (tryOpen(file_, schema)) {
        return;
    }
    close();
    if (std::filesystem::exists(file_, ec)) {
        moveAside();
        if (tryOpen(file_, schema)) {
            return;
        }
        close();
    }
    Log::error(logClass, "open", owner_ + " >> cannot use " + file_.string() + ", keeping it in memory only");
    inMemory_ = true;
    tryOpen(":memory:", schema);
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

bool SqliteDatabase::tryOpen(const std::filesystem::path& file, std::string_view schema) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    // Each write is its own transaction, synced before the call returns, so a
    // crash right after a write loses nothing.
    if (!execute("PRAGMA synchronous = FULL")) {
        return false;
    }
    auto check = query("PRAGMA quick_check");
    if (check.empty() || !check.front().front() || *check.front().front() != "ok") {
        Log::warn(logClass, "open", owner_ + " >> integrity check failed for " + file.string());
        return false;
    }
    char* message = nullptr;
    const std::string statements(schema);
    if (sqlite3_exec(db_, statements.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        Log::warn(logClass, "open", owner_ + " >> " + (message ? message : "schema failed"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqliteDatabase::close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteDatabase::moveAside() {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        auto target = file_;
        target += ".unreadable-" + std::to_string(n);
        if (std::filesystem::exists(target, ec)) {
            continue;
        }
        std::filesystem::rename(file_, target, ec);
        if (!ec) {
            Log::warn(logClass, "open",
                      owner_ + " >> unreadable file moved to " + target.string() + ", starting empty");
            for (const char* suffix : {"-journal", "-wal", "-shm"}) {
                auto side = file_;
                side += suffix;
                std::filesystem::remove(side, ec);
            }
            return;
        }
        break;
    }
    Log::error(logClass, "open", owner_ + " >> cannot move aside " + file_.string());
}

sqlite3_stmt* SqliteDatabase::prepare(std::string_view sql, const Params& params) {
    if (!db_) {
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        Log::error(logClass, "prepare", owner_ + " >> " + sqlite3_errmsg(db_));
        return nullptr;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                          SQLITE_TRANSIENT);
    }
    return stmt;
}

bool SqliteDatabase::execute(std::string_view sql, const Params& params) {
    sqlite3_stmt* stmt = prepare(sql, params);
    if (!stmt) {
        return false;
    }
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        Log::error(logClass, "execute", owner_ + " >> " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::vector<SqliteDatabase::Row> SqliteDatabase::query(std::string_view sql, const Params& params) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = prepare(sql, params);
    if (!stmt) {
        return rows;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            if (text) {
                row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
            } else {
                row.emplace_back(std::nullopt);
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        Log::error(logClass, "query", owner_ + " >> " + sqlite3_errmsg(db_));
        rows.clear();
    }
    return rows;
}

} // namespace runtime
