#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// Prepared statements kept between uses, by their text: preparing one costs
// more than running most of this server's queries, and every login runs a
// few dozen of them on the network thread.
using StatementShelf = std::unordered_map<std::string, sqlite3_stmt*>;

// One prepared SQLite statement. Values only ever enter through bind(), so no
// outside text can change what a query does.
class Statement {
public:
    // Takes the shelf's statement of this text, if there is one, and puts it
    // back when done; the shelf must outlive the statement.
    Statement(sqlite3* db, std::string_view sql, StatementShelf& shelf);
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
    StatementShelf& shelf_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
};

} // namespace server
