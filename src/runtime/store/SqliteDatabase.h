#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace runtime {

// One SQLite file kept open for the life of a store. Every statement binds its
// values as parameters, so no key or value can change what the SQL does.
// A file that SQLite cannot read is moved aside (never deleted) and a fresh
// one takes its place; when even that fails the store lives in memory.
class SqliteDatabase {
public:
    using Row = std::vector<std::optional<std::string>>;
    using Params = std::vector<std::string_view>;

    // `schema` runs on every open; `owner` names the store in log lines.
    SqliteDatabase(std::filesystem::path file, std::string_view schema, std::string owner);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs one statement as its own transaction; false (with a log line) on failure.
    bool execute(std::string_view sql, const Params& params = {});
    // Runs one query; an empty list on failure, with a log line.
    std::vector<Row> query(std::string_view sql, const Params& params = {});

    bool inMemory() const { return inMemory_; }
    const std::filesystem::path& file() const { return file_; }

private:
    bool tryOpen(const std::filesystem::path& file, std::string_view schema);
    void close();
    void moveAside();
    sqlite3_stmt* prepare(std::string_view sql, const Params& params);

    std::filesystem::path file_;
    std::string owner_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
};

} // namespace runtime
