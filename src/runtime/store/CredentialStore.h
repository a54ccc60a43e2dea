#pragma once

#include "runtime/store/SqliteDatabase.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Secrets (the remembered password) kept apart from the settings stores:
// each one sealed with libsodium's secretbox under a fresh nonce per write,
// with a key file of mode 0600 made on first use in the data directory.
// The sealed text names its (store, key) slot, so a value copied to another
// slot does not open there. No secret, sealed or not, ever reaches a log.
class CredentialStore {
public:
    explicit CredentialStore(std::filesystem::path dataDir);
    ~CredentialStore();
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // False, with a log line, when the secret could not be sealed or written.
    bool put(std::string_view store, std::string_view key, std::string_view secret);
    // Absent, tampered and unreadable values all read as nothing.
    std::optional<std::string> get(std::string_view store, std::string_view key);
    void remove(std::string_view store, std::string_view key);
    // Every credential of one named store, for when that store is cleared.
    void removeAll(std::string_view store);

    std::filesystem::path keyFile() const { return dataDir_ / "credentials.key"; }
    std::filesystem::path sealedFile() const { return dataDir_ / "credentials.sqlite"; }

private:
    using Key = std::array<unsigned char, 32>;

    bool loadKey();
    bool readKey();
    bool createKey();
    SqliteDatabase& db();

    std::filesystem::path dataDir_;
    std::unique_ptr<SqliteDatabase> db_;
    Key key_{};
    bool keyReady_ = false;
};

} // namespace runtime
