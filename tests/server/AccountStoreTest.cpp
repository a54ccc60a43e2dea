/*
 * Drives the account store directly, with no server or network around it, through creation,
 * naming, lookup and storage. The fixture gives every test its own in-memory database, so a name
 * taken in one test is free in the next. The last test uses a real file instead, because it has to
 * close the database and open it again.
 */
#include "server/AccountStore.h"

#include <gtest/gtest.h>

namespace server {
namespace {

class AccountStoreTest : public ::testing::Test {
protected:
    std::int64_t make(std::string_view login) {
        auto id = store.create({.login = login, .platform = "ORVEX", .passwordHash = "h"});
        // A non-fatal check, since gtest's ASSERT macros do not compile in a function that returns
        // a value; after a refused login the caller goes on with id 0.
        EXPECT_TRUE(id.has_value()) << login;
        return id.value_or(0);
    }

    // Must stay above store, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    Database db{":memory:"};
    AccountStore store{db};
};

TEST_F(AccountStoreTest, NewAccountStartsWithTheInitialPurseAndNoNickname) {
    const auto id = make("Alice");
    const auto account = store.findById(id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->login, "Alice");
    EXPECT_EQ(account->nickname, "");
    EXPECT_EQ(account->coins, AccountStore::initialCoins);
    EXPECT_EQ(account->credits, AccountStore::initialCredits);
}

TEST_F(AccountStoreTest, LoginNamesAndNicknamesShareOneCaseInsensitiveNameSpace) {
    const auto alice = make("alice");
    ASSERT_TRUE(store.setNickname(alice, "wonder"));
    const auto bob = make("bob");

    struct Case {
        std::string_view name;
        bool taken;
    };
    for (const Case& c :
         {Case{"ALICE", true}, Case{"Wonder", true}, Case{"bob", true}, Case{"carol", false}}) {
        EXPECT_EQ(store.nameTaken(c.name), c.taken) << c.name;
    }
    // Crosses both kinds of name: a new login against alice's nickname, then bob's nickname
    // against alice's login and against her nickname.
    EXPECT_FALSE(store.create({.login = "Wonder", .platform = "ORVEX"}));
    EXPECT_FALSE(store.setNickname(bob, "ALICE"));
    EXPECT_FALSE(store.setNickname(bob, "WONDER"));
    // An account may take its own login name as its nickname.
    EXPECT_TRUE(store.setNickname(bob, "Bob"));
}

TEST_F(AccountStoreTest, PlainLoginFindsTheAccountByLoginNameOrNickname) {
    const auto id = make("first");
    ASSERT_TRUE(store.setNickname(id, "chosen"));
    for (std::string_view name : {"first", "FIRST", "chosen", "Chosen"}) {
        const auto found = store.findByName(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->id, id);
    }
    EXPECT_FALSE(store.findByName("nobody"));
}

TEST_F(AccountStoreTest, NamesWithQuotesAreStoredAsData) {
    const std::string_view tricky = "x' OR '1'='1";
    make(tricky);
    // Had the name been cut at its first quote, the account would be stored as "x" and found here.
    EXPECT_FALSE(store.findByLogin("x"));
    const auto found = store.findByLogin(tricky);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->login, tricky);
}

TEST(AccountStoreFileTest, AccountsSurviveReopeningTheFile) {
    const std::string path = ::testing::TempDir() + "/accounts-reopen.db";
    // A file left by an earlier run would already hold "kept", and create would refuse the name.
    std::remove(path.c_str());
    {
        Database db(path);
        AccountStore store(db);
        ASSERT_TRUE(store.create({.login = "kept", .platform = "ORVEX", .passwordHash = "h"}));
    }
    Database db(path);
    AccountStore store(db);
    EXPECT_TRUE(store.findByLogin("kept"));
}

} // namespace
} // namespace server
