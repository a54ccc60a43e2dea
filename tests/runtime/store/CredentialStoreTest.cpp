/*
 * Checks that secrets survive from one store instance to the next, stay unreadable on disk and in
 * the log, and read as absent when their sealed form or the key is damaged. Most tests write
 * through CredentialStore, then open the same database directly through the fixture to look at a
 * row or change it, and read again through the store. The key file and the sealed file live
 * together in a home directory that the store itself creates, so the tests check their permissions
 * too.
 */
#include "runtime/store/CredentialStore.h"

#include "LogCapture.h"
#include "ScratchDir.h"
#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace runtime {
namespace {

using testing::LogCapture;
using testing::ScratchDir;

class CredentialStoreTest : public ::testing::Test {
protected:
    // The sealed rows as another program would see them.
    std::unique_ptr<SqliteDatabase> rawSealed() {
        // Each call opens its own connection, and the statement it passes changes nothing in the
        // file.
        return std::make_unique<SqliteDatabase>(home / "credentials.sqlite", "SELECT 1", "test");
    }
    std::string sealedValue(std::string_view store, std::string_view key) {
        // The temporary connection lives until the query has returned. A missing row gives an
        // empty string, while the value column of a found row is taken to be non-null.
        auto rows =
            rawSealed()->query("SELECT value FROM sealed WHERE store = ?1 AND key = ?2", {store, key});
        return rows.empty() ? std::string() : *rows.front()[0];
    }

    ScratchDir dir;
    // The fixture only names this directory and does not create it, so a test can see the store
    // make it or put a plain file in its place. It is built from dir and must be declared after
    // it.
    const std::filesystem::path home = dir.path() / "home";
};

// Only the nine permission bits are kept. The struct starts zeroed, so a path that cannot be
// examined gives 0 and fails the comparisons.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST_F(CredentialStoreTest, aSecretRoundTripsAcrossInstances) {
    {
        CredentialStore store(home);
        EXPECT_TRUE(store.put("zibos001", "p", "first"));
        // The second put replaces the first under the same key, and its text goes beyond ASCII to
        // show that the bytes come back unchanged.
        EXPECT_TRUE(store.put("zibos001", "p", "Contraseña ñ"));
    }
    CredentialStore store(home);
    EXPECT_EQ(store.get("zibos001", "p"), "Contraseña ñ");
    EXPECT_EQ(store.get("zibos001", "other"), std::nullopt);
    EXPECT_EQ(store.get("elsewhere", "p"), std::nullopt);
    store.remove("zibos001", "p");
    // A new instance does the read, so the removal must have reached the file and not just the
    // memory of the store above.
    EXPECT_EQ(CredentialStore(home).get("zibos001", "p"), std::nullopt);
}

TEST_F(CredentialStoreTest, theKeyAndTheSealedFileAreTheOwnersOnly) {
    CredentialStore store(home);
    EXPECT_FALSE(std::filesystem::exists(store.keyFile())) << "made on first use, not before";
    store.put("zibos001", "p", "secret");
    EXPECT_EQ(modeOf(store.keyFile()), 0600u);
    EXPECT_EQ(std::filesystem::file_size(store.keyFile()), 32u);
    EXPECT_EQ(modeOf(store.sealedFile()), 0600u);
    EXPECT_EQ(modeOf(home), 0700u);
}

TEST_F(CredentialStoreTest, aKeyFileOpenToOthersIsRestricted) {
    // The temporary store is gone before the mode is loosened, so the next instance meets a key
    // file that group and others can read. It has to tighten the mode and still open the old
    // value.
    CredentialStore(home).put("zibos001", "p", "secret");
    ::chmod((home / "credentials.key").c_str(), 0644);
    LogCapture log;
    EXPECT_EQ(CredentialStore(home).get("zibos001", "p"), "secret");
    EXPECT_EQ(modeOf(home / "credentials.key"), 0600u);
    EXPECT_TRUE(log.mentions("key file was readable by others"));
}

TEST_F(CredentialStoreTest, theSecretIsInNoFileAndNoLogInTheClear) {
    const std::string secret = "hunter2-very-distinct";
    // The capture begins before the first write and outlives the stores, so it also hears anything
    // they log while closing.
    LogCapture log;
    {
        CredentialStore credentials(home);
        LocalStore settings(home, "zibos001");
        settings.linkCredentials(&credentials);
        settings.set("u", "nick");
        credentials.put("zibos001", "p", secret);
        ASSERT_EQ(credentials.get("zibos001", "p"), secret);
        // Tampering makes the store talk about the value; it still must not show it.
        auto raw = rawSealed();
        raw->execute("UPDATE sealed SET value = 'AAAA' WHERE key = 'p'");
        EXPECT_EQ(credentials.get("zibos001", "p"), std::nullopt);
    }
    // The scope above has closed every connection by now, so the scan sees the files as they are
    // left on disk, the key file included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        EXPECT_EQ(ScratchDir::read(entry.path()).find(secret), std::string::npos) << entry.path();
    }
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(CredentialStoreTest, eachWriteUsesAFreshNonce) {
    CredentialStore store(home);
    store.put("zibos001", "p", "same");
    // The stored text is compared, not the secret: sealing the same secret twice must give two
    // different values, and both must open to the same text.
    const auto first = sealedValue("zibos001", "p");
    store.put("zibos001", "p", "same");
    EXPECT_NE(sealedValue("zibos001", "p"), first);
    EXPECT_EQ(store.get("zibos001", "p"), "same");
}

TEST_F(CredentialStoreTest, aTamperedOrMovedValueReadsAsAbsent) {
    CredentialStore store(home);
    store.put("zibos001", "p", "secret");
    store.put("zibos001", "q", "other");
    const std::string good = sealedValue("zibos001", "p");
    std::string flipped = good;
    // Swapping in B when the character is already A makes sure that something changes. Both are
    // base64 characters, so the value still decodes and must be refused at a later step than the
    // decoding.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';

    struct Case {
        const char* what;
        std::string stored;
    };
    // The last case is the subtle one: the value is whole and opens under q, yet it must not open
    // once copied into the row of p. This keeps rows from being exchanged.
    const std::vector<Case> cases = {
        {"one character changed", flipped},
        {"not base64", "%%%"},
        {"shorter than a nonce", "AAAA"},
        {"empty", ""},
        {"sealed for another key", sealedValue("zibos001", "q")},
    };
    for (const auto& c : cases) {
        // The change goes in through another connection while the store stays open, so get has to
        // read the row afresh each time.
        rawSealed()->execute("UPDATE sealed SET value = ?1 WHERE key = 'p'", {c.stored});
        LogCapture log;
        EXPECT_EQ(store.get("zibos001", "p"), std::nullopt) << c.what;
        EXPECT_TRUE(log.mentions("CredentialStore >> get >> store zibos001 key p >> sealed value")) << c.what;
    }
    rawSealed()->execute("UPDATE sealed SET value = ?1 WHERE key = 'p'", {good});
    EXPECT_EQ(store.get("zibos001", "p"), "secret") << "the untouched value still opens";
}

TEST_F(CredentialStoreTest, aLostKeyLeavesOldValuesAbsentAndNewOnesWorking) {
    CredentialStore(home).put("zibos001", "p", "old");
    // Five bytes stand where a 32-byte key belongs. The store sets the file aside and carries on
    // with a new key, so values sealed under the lost one stay closed for good.
    ScratchDir::write(home / "credentials.key", "short");
    LogCapture log;
    CredentialStore store(home);
    EXPECT_EQ(store.get("zibos001", "p"), std::nullopt);
    EXPECT_TRUE(log.mentions("key file unreadable, moved aside"));
    EXPECT_TRUE(store.put("zibos001", "p", "new"));
    // Reading through a fresh instance shows that the new key was saved along with the new value.
    EXPECT_EQ(CredentialStore(home).get("zibos001", "p"), "new");
}

TEST_F(CredentialStoreTest, anUnusableDataDirectoryStoresNothingAndSaysSo) {
    // A plain file takes the place of the directory, so neither the key nor the database can be
    // created below it.
    ScratchDir::write(home, "not a directory");
    LogCapture log;
    CredentialStore store(home);
    EXPECT_FALSE(store.put("zibos001", "p", "secret"));
    EXPECT_EQ(store.get("zibos001", "p"), std::nullopt);
    EXPECT_TRUE(log.mentions("CredentialStore >> put >> store zibos001 key p >> no key, not stored"));
}

TEST_F(CredentialStoreTest, removeAllTakesOneStoresCredentials) {
    CredentialStore store(home);
    store.put("a", "p", "1");
    store.put("a", "q", "2");
    // The same key name is used in both stores, so a removal that matched on the key alone would
    // be noticed here.
    store.put("b", "p", "3");
    store.removeAll("a");
    EXPECT_EQ(store.get("a", "p"), std::nullopt);
    EXPECT_EQ(store.get("a", "q"), std::nullopt);
    EXPECT_EQ(store.get("b", "p"), "3");
}

} // namespace
} // namespace runtime
