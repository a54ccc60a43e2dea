#include "server/Statement.h"

#include "server/Log.h"

#include <sqlite3.h>

namespace server {

namespace {

// The queries' texts are the server's own, so the shelf stays small; this
// only bounds it should that ever change.
constexpr std::size_t shelfSize = 256;

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql, StatementShelf& shelf)
    : db_(db)
    , shelf_(shelf)
    , sql_(sql) {
    if (const auto kept = shelf_.find(sql_); kept != shelf_.end()) {
        stmt_ = kept->second;
        shelf_.erase(kept);
        return;
    }
    if (sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr) != SQLITE_OK) {
        Log::error("Statement", "prepare", sqlite3_errmsg(db_));
        ok_ = false;
    }
}

Statement::~Statement() {
    if (stmt_ == nullptr) {
        return;
    }
    // Reset, so that on the shelf it holds no lock and none of this use's values.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (shelf_.size() >= shelfSize || !shelf_.emplace(std::move(sql_), stmt_).second) {
        sqlite3_finalize(stmt_);
    }
}

Statement& Statement::bind(int position, std::string_view text) {
    // An empty view may carry no pointer at all, which SQLite would store as NULL.
    const char* chars = text.data() != nullptr ? text.data() : "";
    if (ok_ && sqlite3_bind_text(stmt_, position, chars, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
                   SQLITE_OK) {
        Log::error("Statement", "bind", sqlite3_errmsg(db_));
        ok_ = false;
    }
    return *this;
}

Statement& Statement::bind(int position, std::int64_t value) {
    if (ok_ && sqlite3_bind_int64(stmt_, position, value) != SQLITE_OK) {
        Log::error("Statement", "bind", sqlite3_errmsg(db_));
        ok_ = false;
    }
    return *this;
}

bool Statement::step() {
    if (!ok_) {
        return false;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        Log::error("Statement", "step", sqlite3_errmsg(db_));
        ok_ = false;
    }
    return false;
}

std::string Statement::text(int column) const {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (chars == nullptr) {
        return {};
    }
    return std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

} // namespace server
