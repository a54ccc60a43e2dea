#include "runtime/store/LocalStore.h"

#include "runtime/core/Log.h"
#include "runtime/store/CredentialStore.h"
#include "runtime/store/DataDirectory.h"

#include <algorithm>

namespace runtime {

namespace {

constexpr std::string_view logClass = "LocalStore";
constexpr std::string_view schema = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind "
                                    "TEXT NOT NULL, value TEXT NOT NULL)";
constexpr std::string_view textKind = "text";
constexpr std::string_view boolKind = "bool";

} // namespace

bool LocalStore::isValidName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::filesystem::path LocalStore::fileFor(const std::filesystem::path& dataDir, std::string_view name) {
    if (!isValidName(name)) {
        Log::error(logClass, "open", "store name is not a plain word, keeping it in memory");
        return ":memory:";
    }
    DataDirectory::ensurePrivate(dataDir);
    return dataDir / (std::string(name) + ".store.sqlite");
}

LocalStore::LocalStore(const std::filesystem::path& dataDir, std::string_view name)
    : name_(name)
    , db_(fileFor(dataDir, name), schema, "LocalStore " + std::string(isValidName(name) ? name : "?")) {}

bool LocalStore::has(std::string_view key) const {
    return get(key).has_value();
}

std::optional<LocalStore::Value> LocalStore::get(std::string_view key) const {
    auto rows = db_.query("SELECT kind, value FROM entries WHERE key = ?1", {key});
    if (rows.empty() || !rows.front()[0] || !rows.front()[1]) {
        return std::nullopt;
    }
    const std::string& kind = *rows.front()[0];
    const std::string& value = *rows.front()[1];
    if (kind == textKind) {
        return Value(value);
    }
    if (kind == boolKind && (value == "1" || value == "0")) {
        return Value(value == "1");
    }
    Log::warn(logClass, "get",
              name_ + " >> key " + std::string(key) + " has a value of unknown form, read as absent");
    return std::nullopt;
}

std::optional<std::string> LocalStore::getText(std::string_view key) const {
    auto value = get(key);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::get<std::string>(*value);
    }
    return std::nullopt;
}

std::optional<bool> LocalStore::getBool(std::string_view key) const {
    auto value = get(key);
    if (value && std::holds_alternative<bool>(*value)) {
        return std::get<bool>(*value);
    }
    return std::nullopt;
}

void LocalStore::write(std::string_view key, std::string_view kind, std::string_view value) {
    if (!db_.execute("INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     {key, kind, value})) {
        Log::error(logClass, "set", name_ + " >> key " + std::string(key) + " not written");
    }
}

void LocalStore::set(std::string_view key, std::string_view text) {
    write(key, textKind, text);
}

void LocalStore::set(std::string_view key, bool flag) {
    write(key, boolKind, flag ? "1" : "0");
}

void LocalStore::remove(std::string_view key) {
    db_.execute("DELETE FROM entries WHERE key = ?1", {key});
}

void LocalStore::clear() {
    db_.execute("DELETE FROM entries");
    if (credentials_) {
        credentials_->removeAll(name_);
    }
}

} // namespace runtime
