#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One prepared SQLite statement. Values only ever enter through bind(), so no
// outside text can change what a query does.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Positions count from 1, as in SQLite.
    Statement& bind(int position, std::string_view text);
    Statement& bind(int position, std::int64_t value);

    // True while a row is available; false when done. Errors are logged and
    // reported through ok().
    bool step();
    bool ok() const { return ok_; }

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
};

} // namespace server
