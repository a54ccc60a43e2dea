#pragma once

#include "runtime/store/SqliteDatabase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace runtime {

class CredentialStore;

// A named key-value store of settings that survives restarts: one SQLite file
// per name in the data directory. Every write is committed before the call
// returns, so there is nothing to flush. Secrets do not belong here: they go
// to the CredentialStore, which a linked store clears together with its keys.
class LocalStore {
public:
    using Value = std::variant<std::string, bool>;

    // Names are plain words ("zibos001"); any other name keeps the store in memory, with a log line.
    LocalStore(const std::filesystem::path& dataDir, std::string_view name);

    const std::string& name() const { return name_; }

    bool has(std::string_view key) const;
    // Absent keys, and rows the file holds in an unknown form, read as nothing.
    std::optional<Value> get(std::string_view key) const;
    std::optional<std::string> getText(std::string_view key) const;
    std::optional<bool> getBool(std::string_view key) const;

    void set(std::string_view key, std::string_view text);
    void set(std::string_view key, const char* text) { set(key, std::string_view(text)); }
    void set(std::string_view key, bool flag);
    void remove(std::string_view key);
    // Removes every key at once, and the credentials of this store when linked.
    void clear();

    // The credentials kept under this store's name go with its clear().
    void linkCredentials(CredentialStore* credentials) { credentials_ = credentials; }

    static bool isValidName(std::string_view name);

private:
    static std::filesystem::path fileFor(const std::filesystem::path& dataDir, std::string_view name);
    void write(std::string_view key, std::string_view kind, std::string_view value);

    std::string name_;
    mutable SqliteDatabase db_;
    CredentialStore* credentials_ = nullptr;
};

} // namespace runtime
