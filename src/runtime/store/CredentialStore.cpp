#include "runtime/store/CredentialStore.h"

#include "runtime/core/Log.h"
#include "runtime/store/DataDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace runtime {

namespace {

constexpr std::string_view logClass = "CredentialStore";
// Deleted rows are overwritten, not left in free pages.
constexpr std::string_view schema =
    "PRAGMA secure_delete = ON; CREATE TABLE IF NOT EXISTS sealed (store TEXT NOT NULL, key TEXT NOT NULL, "
    "value TEXT NOT NULL, PRIMARY KEY (store, key))";
static_assert(crypto_secretbox_KEYBYTES == 32);

// Length-prefixed so that no two (store, key) pairs share a label.
std::string slotLabel(std::string_view store, std::string_view key) {
    return std::to_string(store.size()) + ":" + std::string(store) + std::to_string(key.size()) + ":" +
           std::string(key);
}

std::string slotName(std::string_view store, std::string_view key) {
    return "store " + std::string(store) + " key " + std::string(key);
}

std::string toBase64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating NUL
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// The file exists with mode 0600 before SQLite opens it, so no copy of it is
// ever readable by others, even for a moment.
void preparePrivateFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

} // namespace

CredentialStore::CredentialStore(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {
    if (sodium_init() < 0) {
        Log::error(logClass, "init", "libsodium failed to start, credentials cannot be kept");
    }
}

CredentialStore::~CredentialStore() {
    sodium_memzero(key_.data(), key_.size());
}

SqliteDatabase& CredentialStore::db() {
    if (!db_) {
        DataDirectory::ensurePrivate(dataDir_);
        preparePrivateFile(sealedFile());
        db_ = std::make_unique<SqliteDatabase>(sealedFile(), schema, std::string(logClass));
    }
    return *db_;
}

bool CredentialStore::loadKey() {
    if (keyReady_) {
        return true;
    }
    if (sodium_init() < 0 || !DataDirectory::ensurePrivate(dataDir_)) {
        return false;
    }
    keyReady_ = readKey() || createKey();
    return keyReady_;
}

bool CredentialStore::readKey() {
    int fd = ::open(keyFile().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == std::ssize(key_) &&
                    ::read(fd, key_.data(), key_.size()) == std::ssize(key_);
    if (ok && (info.st_mode & 077) != 0) {
        Log::warn(logClass, "loadKey", "key file was readable by others, restricted to its owner");
        ::fchmod(fd, 0600);
    }
    ::close(fd);
    if (!ok) {
        auto aside = keyFile();
        aside += ".unreadable";
        std::error_code ec;
        std::filesystem::rename(keyFile(), aside, ec);
        Log::warn(logClass, "loadKey",
                  "key file unreadable, moved aside; earlier credentials read as absent");
    }
    return ok;
}

bool CredentialStore::createKey() {
    int fd = ::open(keyFile().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        return readKey(); // another run made it a moment ago
    }
    if (fd < 0) {
        Log::error(logClass, "createKey", "cannot create the key file in " + dataDir_.string());
        return false;
    }
    crypto_secretbox_keygen(key_.data());
    const bool ok = ::write(fd, key_.data(), key_.size()) == std::ssize(key_) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        Log::error(logClass, "createKey", "cannot write the key file");
        std::error_code ec;
        std::filesystem::remove(keyFile(), ec);
    }
    return ok;
}

bool CredentialStore::put(std::string_view store, std::string_view key, std::string_view secret) {
    if (!loadKey()) {
        Log::error(logClass, "put", slotName(store, key) + " >> no key, not stored");
        return false;
    }
    std::string plain = slotLabel(store, key) + std::string(secret);
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), sealed.data(),
                          key_.data());
    sodium_memzero(plain.data(), plain.size());
    const std::string text = toBase64(sealed);
    if (!db().execute("INSERT INTO sealed (store, key, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(store, key) DO UPDATE SET value = excluded.value",
                      {store, key, text})) {
        Log::error(logClass, "put", slotName(store, key) + " >> not stored");
        return false;
    }
    return true;
}

std::optional<std::string> CredentialStore::get(std::string_view store, std::string_view key) {
    auto rows = db().query("SELECT value FROM sealed WHERE store = ?1 AND key = ?2", {store, key});
    if (rows.empty() || !rows.front()[0]) {
        return std::nullopt;
    }
    auto sealed = fromBase64(*rows.front()[0]);
    const std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!loadKey() || !sealed || sealed->size() < overhead) {
        Log::warn(logClass, "get", slotName(store, key) + " >> sealed value unreadable, read as absent");
        return std::nullopt;
    }
    std::string plain(sealed->size() - overhead, '\0');
    const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                   sealed->data() + crypto_secretbox_NONCEBYTES,
                                                   sealed->size() - crypto_secretbox_NONCEBYTES,
                                                   sealed->data(), key_.data()) == 0;
    const std::string label = slotLabel(store, key);
    if (!opened || plain.compare(0, label.size(), label) != 0) {
        sodium_memzero(plain.data(), plain.size());
        Log::warn(logClass, "get", slotName(store, key) + " >> sealed value does not open, read as absent");
        return std::nullopt;
    }
    std::string secret = plain.substr(label.size());
    sodium_memzero(plain.data(), plain.size());
    return secret;
}

void CredentialStore::remove(std::string_view store, std::string_view key) {
    db().execute("DELETE FROM sealed WHERE store = ?1 AND key = ?2", {store, key});
}

void CredentialStore::removeAll(std::string_view store) {
    db().execute("DELETE FROM sealed WHERE store = ?1", {store});
}

} // namespace runtime
