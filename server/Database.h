#pragma once

#include "server/Statement.h"

#include <string>

struct sqlite3;

namespace server {

// The server's SQLite file, created on first use. Opened and used on the
// network thread only: every query is a short local one.
class Database {
public:
    // Throws std::runtime_error when the file cannot be opened; ":memory:" is
    // an in-memory database for tests.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL without values (schema); false and a log line on error.
    bool exec(const char* sql);
    Statement prepare(std::string_view sql) { return Statement(db_, sql, shelf_); }
    std::int64_t lastInsertId() const;
    // Rows changed by the latest INSERT, UPDATE or DELETE.
    int changes() const;

private:
    sqlite3* db_ = nullptr;
    StatementShelf shelf_;
};

} // namespace server
