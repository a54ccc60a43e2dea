/*
 * Checks that a named store keeps texts and flags in its own SQLite file, with every write
 * committed before the call returns. The tests usually write through one instance and read through
 * another, since only the file connects the two. Others damage the file, change a row from outside
 * or make the directory unusable, and expect the store to log the trouble and go on, empty or in
 * memory. Linked credentials take part only when the store is cleared.
 */
#include "runtime/store/LocalStore.h"

#include "LogCapture.h"
#include "ScratchDir.h"
#include "runtime/store/CredentialStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace runtime {
namespace {

using testing::LogCapture;
using testing::ScratchDir;

class LocalStoreTest : public ::testing::Test {
protected:
    // Each call opens a new instance on the same file. Used as a temporary, it closes at the end
    // of the statement, so the next call starts from what is on disk.
    std::unique_ptr<LocalStore> open(std::string_view name = "zibos001") {
        return std::make_unique<LocalStore>(dir.path(), name);
    }
    std::filesystem::path fileOf(std::string_view name) const {
        // This repeats the store's own file naming, which lets tests plant or inspect a file
        // without opening the store.
        return dir.path() / (std::string(name) + ".store.sqlite");
    }

    ScratchDir dir;
};

TEST_F(LocalStoreTest, textsAndFlagsSurviveAReopenWithTheirTypes) {
    {
        auto store = open();
        store->set("u", "nick");
        store->set("musicOn", false);
        store->set("tutorial3Done", true);
    }
    auto store = open();
    EXPECT_EQ(store->getText("u"), "nick");
    EXPECT_EQ(store->getBool("musicOn"), false);
    EXPECT_EQ(store->getBool("tutorial3Done"), true);
    EXPECT_FALSE(store->has("effectsOn"));
    EXPECT_EQ(store->get("effectsOn"), std::nullopt);
    EXPECT_EQ(store->getBool("u"), std::nullopt) << "a text is not a flag";
    EXPECT_EQ(store->getText("musicOn"), std::nullopt) << "a flag is not a text";
}

TEST_F(LocalStoreTest, everyWriteIsOnDiskWhenTheCallReturns) {
    struct Step {
        const char* what;
        std::function<void(LocalStore&)> write;
        std::optional<LocalStore::Value> expected;
    };
    // The steps build on each other through the one key k, so their order matters. An empty text
    // must come back as an empty text and not as absent, and a write of the other type replaces
    // the type along with the value.
    const std::vector<Step> steps = {
        {"set text", [](LocalStore& s) { s.set("k", "one"); }, LocalStore::Value(std::string("one"))},
        {"overwrite text", [](LocalStore& s) { s.set("k", "two"); }, LocalStore::Value(std::string("two"))},
        {"text becomes flag", [](LocalStore& s) { s.set("k", true); }, LocalStore::Value(true)},
        {"flag becomes text", [](LocalStore& s) { s.set("k", ""); }, LocalStore::Value(std::string())},
        {"remove", [](LocalStore& s) { s.remove("k"); }, std::nullopt},
        {"set after remove", [](LocalStore& s) { s.set("k", false); }, LocalStore::Value(false)},
        {"clear", [](LocalStore& s) { s.clear(); }, std::nullopt},
    };
    // The writer stays open through all steps, so nothing can pass merely because closing it
    // flushed the data.
    auto writer = open();
    for (const auto& step : steps) {
        step.write(*writer);
        // A second connection sees only what was committed to the file.
        EXPECT_EQ(open()->get("k"), step.expected) << step.what;
    }
}

TEST_F(LocalStoreTest, keysAndValuesAreDataNotSql) {
    // Pasted into a statement, this text would end the string literal and drop the table. The
    // plain entry is read back afterwards to show that the table survived.
    const std::string nasty = "x'); DROP TABLE entries; --";
    {
        auto store = open();
        store->set(nasty, nasty);
        store->set("plain", "kept");
    }
    auto store = open();
    EXPECT_EQ(store->getText(nasty), nasty);
    EXPECT_EQ(store->getText("plain"), "kept");
}

TEST_F(LocalStoreTest, clearRemovesEveryKeyAndTheLinkedCredentialsOnly) {
    // The credentials are declared before the store that is given a pointer to them, so they are
    // still alive when the store is destroyed.
    CredentialStore credentials(dir.path());
    auto store = open();
    auto other = open("other");
    store->linkCredentials(&credentials);
    store->set("u", "nick");
    store->set("musicOn", false);
    other->set("u", "someone");
    credentials.put("zibos001", "p", "s3cret");
    credentials.put("other", "p", "kept");

    // Clearing reaches the credentials filed under this store's own name. Those of the other store
    // share the same CredentialStore and must remain.
    store->clear();

    EXPECT_FALSE(store->has("u"));
    EXPECT_FALSE(store->has("musicOn"));
    EXPECT_EQ(credentials.get("zibos001", "p"), std::nullopt);
    EXPECT_EQ(other->getText("u"), "someone");
    EXPECT_EQ(credentials.get("other", "p"), "kept");
}

TEST_F(LocalStoreTest, namedStoresAreSeparateFiles) {
    open("a")->set("k", "in a");
    open("b")->set("k", "in b");
    // Both stores use the key k, so a shared file would make the second write overwrite the first.
    EXPECT_EQ(open("a")->getText("k"), "in a");
    EXPECT_EQ(open("b")->getText("k"), "in b");
    EXPECT_TRUE(std::filesystem::exists(fileOf("a")));
    EXPECT_TRUE(std::filesystem::exists(fileOf("b")));
}

TEST_F(LocalStoreTest, aCorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The block lacks the header every SQLite database starts with, so opening it as one fails.
    const std::string garbage(4096, '\x5a');
    ScratchDir::write(fileOf("zibos001"), garbage);
    LogCapture log;
    {
        auto store = open();
        EXPECT_FALSE(store->has("u"));
        store->set("u", "fresh");
    }
    EXPECT_TRUE(log.mentions("LocalStore zibos001 >> unreadable file moved to"));
    // The bad file keeps its name and gains a numbered suffix, which frees the original name for
    // the fresh store.
    const auto aside = std::filesystem::path(fileOf("zibos001").string() + ".unreadable-1");
    EXPECT_EQ(ScratchDir::read(aside), garbage) << "the old file is kept as it was";
    EXPECT_EQ(open()->getText("u"), "fresh");
}

TEST_F(LocalStoreTest, aRowOfUnknownFormReadsAsAbsent) {
    {
        auto store = open();
        store->set("musicOn", true);
    }
    // Another program wrote a flag the store does not know.
    SqliteDatabase raw(fileOf("zibos001"), "SELECT 1", "test");
    // The update goes around the store's own writer and leaves a text in a flag's row that is
    // neither of the forms it writes. The entry must read as absent, with a log line, and not as
    // true or false.
    raw.execute("UPDATE entries SET value = 'yes' WHERE key = 'musicOn'");
    LogCapture log;
    EXPECT_EQ(open()->get("musicOn"), std::nullopt);
    EXPECT_TRUE(log.mentions("key musicOn has a value of unknown form"));
}

TEST_F(LocalStoreTest, aNameThatIsNoPlainWordStaysInMemory) {
    // The name becomes part of a file name, so separators, blanks and an empty name are refused
    // for the file. The store still works for as long as it lives.
    for (std::string_view name : {"../escape", "a/b", "", "with space"}) {
        LogCapture log;
        LocalStore store(dir.path(), name);
        store.set("k", "v");
        EXPECT_EQ(store.getText("k"), "v") << name;
        EXPECT_TRUE(log.mentions("store name is not a plain word")) << name;
    }
    // The first check covers files made inside the directory, the second the place in its parent
    // that the first name points to.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.store.sqlite"));
}

TEST_F(LocalStoreTest, anUnusableDataDirectoryKeepsTheStoreInMemory) {
    // An existing plain file is passed as the data directory, so no database can be made below it.
    // The last check makes sure the file was not overwritten.
    const auto notADirectory = dir.path() / "file";
    ScratchDir::write(notADirectory, "x");
    LogCapture log;
    LocalStore store(notADirectory, "zibos001");
    store.set("u", "nick");
    EXPECT_EQ(store.getText("u"), "nick");
    EXPECT_TRUE(log.mentions("keeping it in memory only"));
    EXPECT_EQ(ScratchDir::read(notADirectory), "x");
}

} // namespace
} // namespace runtime
