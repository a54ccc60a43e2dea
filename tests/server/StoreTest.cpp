/*
 * Checks the shop from a client's side: listing, buying, wearing, giving items and sending coins.
 * A test sends a command as the logged-in player, waits for the answer, and then compares it with
 * the coins and items in the server's own stores. Refusals arrive as ordinary answers with an
 * idMessage code, so most tests check both the code and that the balance has not moved. The
 * helpers in the fixture wait for each answer before they return, which keeps the steps of a test
 * in order.
 */
#include "NetHarness.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/store/Catalogue.h"
#include "server/store/Shop.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::TypedArray;
using netclient::TypedObject;
using netclient::ValueType;

// The entry must exist and hold an object. The result refers into the array and is valid only as
// long as the array is.
const TypedObject& objectAt(const TypedArray& array, std::size_t i) {
    return *array.at(i)->as<TypedObject>();
}

class StoreTest : public ::testing::Test {
protected:
    // Counts the answers of that name before sending and waits for one more, so an older answer is
    // not mistaken for the new one. The answer's name can differ from the command's, even just in
    // its capitals, and is then passed separately. The result is a reference to the answer the
    // client keeps, whereas buy() returns a copy.
    const TypedObject& ask(const std::string& command, const TypedObject& params = {},
                           const std::string& answer = "") {
        const auto& name = answer.empty() ? command : answer;
        const auto before = ana.answers(name).size();
        ana.ext(command, params);
        EXPECT_TRUE(h.until([&] { return ana.answers(name).size() > before; })) << command;
        return *ana.lastAnswer(name);
    }
    TypedObject buy(int itemId) {
        TypedObject params;
        params.putInt("id", itemId);
        params.putInt("type", 0);
        return ask("store.buy", params);
    }
    // Waits for the inventory rather than for an answer in the command's own name, because the
    // list is what follows a use or unuse, even when nothing changes.
    void use(const char* command, std::int64_t entryId) {
        TypedObject params;
        params.putLong("id", entryId);
        ask(command, params, "store.inventory");
    }
    std::int64_t account() { return h.server->accounts().findByName("anaplayer")->id; }
    std::int64_t coins() { return h.server->accounts().findById(account())->coins; }
    // The store can only add, so the difference is added: going from 500 to 300 adds -200.
    void setCoins(std::int64_t value) { h.server->accounts().addCoins(account(), value - coins()); }
    // Entry ids of the items in use, by item id.
    std::map<int, std::int64_t> equipped() {
        std::map<int, std::int64_t> out;
        const auto& eq = ask("store.equipped").getArray("eq");
        for (std::size_t i = 0; i < eq.size(); ++i) {
            // Two kinds of id meet here: the key is the item's id in the catalogue, the value the
            // id of this account's entry for it. Using and unusing need the latter.
            out[objectAt(eq, i).getObject("item").getInt("id")] = objectAt(eq, i).getInt("id");
        }
        return out;
    }

    NetHarness h;
    NetPlayer& ana = h.lobbyPlayer("anaplayer");
};

TEST_F(StoreTest, TheShopListsColoursSkinsSkillsAndEnergyWithTheirKeys) {
    TypedObject params;
    params.putInt("id", 2);
    const auto& answer = ask("store.findstoreitems", params, "store.findStoreItems");
    EXPECT_EQ(answer.typeOf("date"), ValueType::Long);
    const auto& collections = answer.getArray("collections");
    // The pointers refer into the answer above, so no other command is sent while they are in use.
    std::map<int, const TypedArray*> byId;
    for (std::size_t i = 0; i < collections.size(); ++i) {
        byId[objectAt(collections, i).getInt("id")] = &objectAt(collections, i).getArray("items");
        EXPECT_EQ(objectAt(collections, i).getText("graphicResource").rfind("assets/collections/banners/", 0),
                  0u);
    }
    ASSERT_EQ(byId.size(), 4u);
    int free = 0;
    for (std::size_t i = 0; i < byId[3]->size(); ++i) {
        free += objectAt(*byId[3], i).getInt("costcoins") == 0 ? 1 : 0;
    }
    EXPECT_GE(free, 3) << "a new player can always choose a colour";
    const auto& anvil = objectAt(*byId[7], 0);
    EXPECT_EQ(byId[7]->size(), 11u);
    EXPECT_EQ(anvil.getText("storegraphic"), "assets/collections/items/AnvilStore");
    EXPECT_EQ(anvil.getInt("maxgames"), 3);
    EXPECT_EQ(anvil.getTextArray("types"), std::vector<std::string>{"skill"});
    // The kind of each field is checked as well as its presence, since a date sent as Int instead
    // of Long would be another type on the wire.
    for (const auto& [key, type] :
         std::vector<std::pair<std::string, ValueType>>{{"equipmentgraphic", ValueType::Text},
                                                        {"discountcoins", ValueType::Int},
                                                        {"requiredLevel", ValueType::Int},
                                                        {"initDate", ValueType::Long},
                                                        {"finishDate", ValueType::Long}}) {
        EXPECT_EQ(anvil.typeOf(key), type) << key;
    }
    // The collection must contain a discounted item and one whose offer ends after the harness's
    // present time; they need not be the same item.
    bool discounted = false, limited = false;
    for (std::size_t i = 0; i < byId[4]->size(); ++i) {
        discounted |= objectAt(*byId[4], i).getInt("discountcoins") > 0;
        limited |= objectAt(*byId[4], i).getLong("finishDate") > h.wallMs;
    }
    EXPECT_TRUE(discounted && limited);
}

TEST_F(StoreTest, ABuyChargesTheDiscountedPriceOnceAndWearsTheItem) {
    const auto before = coins();
    const auto bunny = buy(402); // 300 less 20 %
    ASSERT_TRUE(bunny.has("item"));
    EXPECT_EQ(bunny.getObject("item").getText("storegraphic"), "assets/collections/items/bunny");
    EXPECT_EQ(bunny.getObject("item").typeOf("requiredlevel"), ValueType::Int) << "the embedded spelling";
    // 20 % of 300 is 60, so 240 is charged.
    EXPECT_EQ(coins(), before - 240);
    // The user variables arrive in a message of their own, later than the answer to the buy, so
    // the test waits for them.
    EXPECT_TRUE(h.until([&] {
        const auto* vars = ana.client.mySelf() ? &ana.client.mySelf()->variables() : nullptr;
        return vars && vars->has("ben") && !vars->getArray("ben").empty();
    })) << "the worn skin reaches the user variables";

    struct Refused {
        int item;
        std::int64_t coins;
        int code;
    };
    // Every row sets the balance, tries to buy, and expects the code and an unchanged balance. An
    // answer without a code reads as -1 and matches none of them.
    for (const auto& c : std::vector<Refused>{{402, 1000, 19}, // owned already
                                              {403, 399, 4},   // one coin short
                                              {9999, 1000, 23},
                                              {802, 1000, 26}}) { // needs level 3
        setCoins(c.coins);
        EXPECT_EQ(buy(c.item).getInt("idMessage", -1), c.code) << c.item;
        EXPECT_EQ(coins(), c.coins) << c.item;
    }
    EXPECT_EQ(equipped().count(402), 1u);
}

TEST_F(StoreTest, HundredBuysRacingWithCoinsForTenGiveTenAndAZeroBalance) {
    setCoins(10 * 30); // the teleport costs 30, and no new account owns it
    TypedObject params;
    params.putInt("id", 706);
    params.putInt("type", 0);
    // All 100 requests go out without waiting for answers, so many are under way when the first
    // coins are taken.
    for (int i = 0; i < 100; ++i) {
        ana.ext("store.buy", params);
    }
    ASSERT_TRUE(h.until([&] { return ana.answers("store.buy").size() == 100; }));
    int granted = 0;
    for (const auto& answer : ana.answers("store.buy")) {
        // A granted buy counts 1, a refusal for lack of coins 0, and anything else 1000. A sum of
        // 10 therefore means exactly 10 grants and 90 refusals with code 4.
        granted += answer.has("item") ? 1 : (answer.getInt("idMessage") == 4 ? 0 : 1000);
    }
    EXPECT_EQ(granted, 10);
    EXPECT_EQ(coins(), 0);
    const auto& owned = ask("store.inventory").getArray("inventory");
    // The ten buys add up in a single entry behind the starter skills: 30 uses from 10 grants, 3
    // for each.
    ASSERT_EQ(owned.size(), Shop::kStarterSkills.size() + 1);
    EXPECT_EQ(objectAt(owned, owned.size() - 1).getLong("remUses"), 30);
}

TEST_F(StoreTest, ATamperedPriceIsRefusedAndChargesNothing) {
    // Each item has a price that must not be charged: one below zero, one of 2 to the power of 40,
    // which does not fit 32 bits, and one with a discount of 150 %, which would bring 50 down to
    // -25.
    Catalogue::Item negative{.id = 901, .kind = "skin", .name = "x", .costCoins = -500};
    Catalogue::Item huge{.id = 902, .kind = "skin", .name = "y", .costCoins = std::int64_t{1} << 40};
    Catalogue::Item discount{.id = 903, .kind = "skin", .name = "z", .costCoins = 50, .discountCoins = 150};
    h.server->modules().context().catalogue.add(5, {90, "t", "", "", {negative, huge, discount}});
    const auto before = coins();
    for (int id : {901, 902, 903}) {
        // The same code as for an id the shop does not know, so such an item is treated as not on
        // sale.
        EXPECT_EQ(buy(id).getInt("idMessage", -1), 23) << id;
    }
    EXPECT_EQ(coins(), before);
}

TEST_F(StoreTest, UseAndUnuseKeepOneLookAndPushTheInventory) {
    ASSERT_TRUE(buy(301).has("item")); // green, free
    ASSERT_TRUE(buy(302).has("item")); // orange replaces green
    auto worn = equipped();
    EXPECT_EQ(worn.count(301), 0u);
    ASSERT_EQ(worn.count(302), 1u);
    // The entry's id is kept now, because the map is filled anew later.
    const auto orange = worn[302];

    use("store.unUse", orange);
    // Orange is the only look at this point, so taking it off has no effect, though the list is
    // still sent.
    EXPECT_EQ(equipped().count(302), 1u) << "the last look stays on";

    const auto& owned = ana.lastAnswer("store.inventory")->getArray("inventory");
    // After the starter skills, in the order they were got.
    ASSERT_EQ(owned.size(), Shop::kStarterSkills.size() + 2) << "a use or unuse is followed by the list";
    // Green was bought first, so it stands directly behind the starter skills and orange comes
    // after it.
    const auto green = objectAt(owned, Shop::kStarterSkills.size()).getInt("id");
    use("store.use", green);
    worn = equipped();
    EXPECT_EQ(worn.count(301), 1u);
    EXPECT_EQ(worn.count(302), 0u);

    ASSERT_TRUE(buy(402).has("item"));
    use("store.unUse", green);
    worn = equipped();
    EXPECT_EQ(worn.count(301), 0u) << "with a skin on, the colour may come off";
    EXPECT_EQ(worn.count(402), 1u);

    use("store.use", 424242); // not an entry of this account
    // The whole map is compared: an unknown entry neither puts anything on nor takes anything off.
    EXPECT_EQ(equipped(), worn);
}

TypedObject gift(std::int64_t itemId, std::vector<std::int64_t> receivers) {
    TypedObject params;
    params.putInt("id", static_cast<std::int32_t>(itemId));
    params.putInt("type", 0);
    params.putLongArray("rec", std::move(receivers));
    return params;
}

// One payment per friend who may have the item; nobody else gets it.
TEST_F(StoreTest, AGiftGoesOnlyToFriendsWhoLackItAndEachIsPaidOnce) {
    h.lobbyPlayer("bobplayer");
    h.lobbyPlayer("cidplayer");
    auto& accounts = h.server->accounts();
    auto& items = h.server->modules().context().items;
    const auto bob = accounts.findByName("bobplayer")->id;
    const auto cid = accounts.findByName("cidplayer")->id;
    ASSERT_TRUE(h.server->modules().context().friends.add(account(), bob));
    setCoins(1000);
    // Only bob is a friend. The list also names cid, who is not one, bob a second time, the
    // sender, and an id without an account, so a single gift must come out of five entries.
    const auto& sent = ask("store.buyGift", gift(401, {bob, cid, bob, account(), 999999}));
    ASSERT_EQ(sent.typeOf("item"), ValueType::Array);
    ASSERT_EQ(sent.getArray("item").size(), 1u);
    EXPECT_EQ(objectAt(sent.getArray("item"), 0).getLong("owner"), bob);
    EXPECT_EQ(objectAt(sent.getArray("item"), 0).getObject("item").getInt("id"), 401);
    // One gift at 150 has been paid: 1000 - 150 = 850. Paying for bob twice would leave 700.
    EXPECT_EQ(coins(), 850);
    ASSERT_TRUE(items.entryOfItem(bob, 401));
    EXPECT_FALSE(items.entryOfItem(bob, 401)->inUse) << "a gift is owned, not worn";
    EXPECT_FALSE(items.entryOfItem(cid, 401)) << "not a friend";
    EXPECT_FALSE(items.entryOfItem(account(), 401));

    EXPECT_EQ(ask("store.buyGift", gift(401, {bob})).getInt("idMessage"), 28) << "bob owns it already";
    // 100 coins are less than the 240 the item costs, so the gift is refused as a whole and bob
    // gets no entry.
    setCoins(100);
    EXPECT_EQ(ask("store.buyGift", gift(402, {bob})).getInt("idMessage"), 4);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(items.entryOfItem(bob, 402));
}

TEST_F(StoreTest, SentCoinsReachOnlyPlayersOfTheSocialNetworkAndTheSenderPaysThem) {
    auto& accounts = h.server->accounts();
    const auto friendId = accounts.create({.login = "1234567", .platform = "FACEBOOK"});
    ASSERT_TRUE(friendId);
    setCoins(10);
    // The first number is the login of the account just made, not its id; the second belongs to
    // nobody and is left out of the answer without failing the request.
    const auto& sent = ask("store.sendGift", gift(9999, {1234567, 7654321}));
    ASSERT_EQ(sent.typeOf("gifts"), ValueType::Array);
    ASSERT_EQ(sent.getArray("gifts").size(), 1u);
    EXPECT_EQ(objectAt(sent.getArray("gifts"), 0).getLong("u"), 1234567);
    EXPECT_EQ(objectAt(sent.getArray("gifts"), 0).getText("t"), "COINS");
    // Each coin sent costs the sender one: 10 becomes 9, and the friend has one more than a new
    // account starts with.
    EXPECT_EQ(coins(), 9);
    EXPECT_EQ(accounts.findById(*friendId)->coins, AccountStore::initialCoins + 1);

    EXPECT_FALSE(ask("store.sendGift", gift(9999, {7654321})).has("gifts")) << "nobody to send to";
    EXPECT_FALSE(ask("store.sendGift", gift(401, {1234567})).has("gifts")) << "only coins are sent";
    setCoins(0);
    EXPECT_FALSE(ask("store.sendGift", gift(9999, {1234567})).has("gifts")) << "the sender pays";
    // Still just the one coin from the first gift, so none of the three refused requests has
    // credited anything.
    EXPECT_EQ(accounts.findById(*friendId)->coins, AccountStore::initialCoins + 1);
}

} // namespace
} // namespace server
