/*
 * Checks how the server's list of equipped items becomes the player's own piece, and when an empty
 * list opens the store instead. SetUp registers a player on an in-process server and waits for a
 * complete lobby. From there a test either lets the server answer or builds an answer with entry
 * and answer and passes it straight to onInventoryEquipped. FirstColourStoreTest begins with an
 * empty list, so its tests start with the store open. The last test builds a store view by itself,
 * with no login.
 */
#include "OwnSkin.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/business/SrvStoreBusiness.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/ServerAppFixture.h"
#include "orvex/views/StoreView.h"
#include "runtime/core/Event.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

using netclient::TypedArray;
using netclient::TypedObject;
using orvex::test::ServerAppFixture;

// A newly registered player in the lobby of the in-process server.
class OwnStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = app.root();
        root.platform = "ORVEX";
        root.registerMode = true;
        root.par_userName = "shopper";
        root.par_pwd = "pw-shopper-secret";
        root.par_lang = "en_US";
        app.newController();
        // The nickname may be sent once the server has asked for one, so this wait has to come
        // before sendNewUser.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
        root._srv->sendNewUser("shopper");
        ASSERT_TRUE(app.runUntil([&] {
            // Each poll tests the controller and its room before the readiness check, whose empty
            // result means that nothing is left to wait for.
            return root._srv && root._srv->LOBBY_ROOM &&
                   orvex::LobbyController::checkAllFunctionsToSetLobbyAsReady().empty();
        }));
    }

    // Puts an item that is already in use straight into the server's store, with no purchase. The
    // result is the id of the new entry, which the client later reports as the piece's id; it is
    // not the itemId of 40.
    std::int64_t giveInUse(const std::string& kind, const std::string& name) {
        auto account = app.server->accounts().findByName("shopper");
        EXPECT_TRUE(account);
        server::ItemStore::Item item;
        item.itemId = 40;
        item.kind = kind;
        item.name = name;
        item.graphic = "assets/collections/items/" + name;
        item.inUse = true;
        return app.server->modules().context().items.give(account ? account->id : 0, item);
    }

    // Builds one entry as the client reads it: an id beside an item that holds the graphic and a
    // list of kinds. Here the kinds are a text array; the malformed-entries test also covers the
    // general array.
    static TypedObject entry(std::int64_t id, const std::string& kind, const std::string& graphic) {
        TypedObject item;
        item.putText("storegraphic", graphic);
        item.putTextArray("types", {kind});
        TypedObject out;
        out.putLong("id", id);
        out.putObject("item", std::move(item));
        return out;
    }

    static TypedObject answer(TypedArray eq) {
        TypedObject out;
        out.putArray("eq", std::move(eq));
        out.putLong("date", 1);
        return out;
    }

    OwnSkin& own() { return app.root().ownSkin(); }

    ServerAppFixture app;
};

TEST_F(OwnStoreTest, TheServersEquippedColourBecomesTheOwnPiece) {
    const auto entryId = giveInUse("color", "purple");
    ASSERT_NE(entryId, 0);
    // The answer comes back through the server, so the piece is awaited and not read at once.
    orvex::SrvStoreBusiness::getInventoryEquipped();
    ASSERT_TRUE(app.runUntil([&] { return own().MY_SKIN_OBJ.has_value(); }));
    EXPECT_EQ(own().MY_SKIN_OBJ->id, entryId);
    EXPECT_EQ(own().MY_SKIN_OBJ->kind(), "color");
    EXPECT_EQ(own().MY_SKIN_OBJ->storeGraphic, "assets/collections/items/purple");
}

TEST_F(OwnStoreTest, MalformedEntriesAreSkippedAndTheRestKeepTheirOrder) {
    TypedObject typesAsArray = entry(9, "", "assets/collections/items/red");
    TypedObject item = typesAsArray.getObject("item");
    TypedArray kinds;
    kinds.add(std::string("skin"));
    // The same kinds now travel as a general array, and the entry must still count as a skin.
    item.putArray("types", std::move(kinds));
    typesAsArray.putObject("item", std::move(item));
    TypedObject noItem;
    noItem.putLong("id", 3);
    TypedObject noId = entry(0, "color", "assets/collections/items/blue");
    // Removing the id makes it absent, which is a different case from an id of 0.
    noId.remove("id");

    TypedArray eq;
    eq.add(std::string("not an entry"));
    eq.add(std::move(noItem));
    eq.add(entry(4, "color", "assets/collections/items/green"));
    eq.add(std::move(noId));
    eq.add(std::move(typesAsArray));
    orvex::SrvStoreBusiness::onInventoryEquipped(answer(std::move(eq)));

    ASSERT_TRUE(own().EQUIPPED);
    // Five entries go in. The text, the one without an item and the one without an id drop out,
    // which leaves ids 4 and 9 and accounts for the three logged lines below.
    ASSERT_EQ(own().EQUIPPED->size(), 2u);
    EXPECT_EQ((*own().EQUIPPED)[0].id, 4);
    EXPECT_EQ((*own().EQUIPPED)[1].id, 9);
    EXPECT_EQ((*own().EQUIPPED)[1].kind(), "skin");
    EXPECT_EQ(app.clientLines("SrvStoreBusiness >> onInventoryEquipped >> entry").size(), 3u);
}

TEST_F(OwnStoreTest, TheLastSkinOfTheEquippedListIsTheOwnPiece) {
    TypedArray eq;
    eq.add(entry(4, "color", "assets/collections/items/green"));
    eq.add(entry(5, "skin", "assets/collections/items/first"));
    eq.add(entry(6, "skin", "assets/collections/items/last"));
    eq.add(entry(7, "color", "assets/collections/items/blue"));
    orvex::SrvStoreBusiness::onInventoryEquipped(answer(std::move(eq)));
    ASSERT_TRUE(own().MY_SKIN_OBJ);
    // Skins win over colours, and the later skin wins over the earlier: of 4, 5, 6 and 7 the
    // choice is 6, although the colour 7 comes after it.
    EXPECT_EQ(own().MY_SKIN_OBJ->id, 6);
}

TEST_F(OwnStoreTest, AnAnswerWithoutItsListChangesNothing) {
    // The login may have left a store behind. It is dropped so that the check below shows that
    // these answers opened none, unlike an empty list, which does open one.
    app.root().STORE.reset();
    TypedObject noList;
    noList.putLong("date", 1);
    TypedObject wrongKind;
    wrongKind.putText("eq", "x");
    for (const auto& params : {noList, wrongKind}) {
        orvex::SrvStoreBusiness::onInventoryEquipped(params);
    }
    EXPECT_FALSE(app.root().STORE);
    EXPECT_FALSE(own().EQUIPPED);
    EXPECT_TRUE(app.clientLogged("SrvStoreBusiness >> onInventoryEquipped >> \"eq\" is not an array"));
}

// Nothing equipped: the store opens on the colours in its first-colour mode.
class FirstColourStoreTest : public OwnStoreTest {
protected:
    void SetUp() override {
        OwnStoreTest::SetUp();
        // The store and the top layer are emptied first, so what the tests find there comes from
        // the single empty answer below.
        app.root().STORE.reset();
        app.root()._clipTop->removeAllChildren();
        orvex::SrvStoreBusiness::onInventoryEquipped(answer({}));
        // The store method dereferences this pointer, and a fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(app.root().STORE);
    }

    orvex::StoreView& store() { return *app.root().STORE; }
};

TEST_F(FirstColourStoreTest, OpensOpaqueOnTheColoursAndAsksForTheCatalogue) {
    EXPECT_TRUE(store().directToOneCollection);
    EXPECT_TRUE(store().initColorSelection);
    EXPECT_EQ(store().DIRECT_COLLECTION_ID, 3);
    EXPECT_EQ(store().selectedTab(), 1);
    EXPECT_EQ(store().LOBBY, app.root()._clipLobby);
    ASSERT_EQ(store().art()->parent(), app.root()._clipTop.get());
    // A new store view starts at alpha 0, as the coin counter test shows, so 1 means that it was
    // opened fully visible.
    EXPECT_EQ(store().art()->alpha(), 1);
    EXPECT_EQ(store().art()->x(), 5);
    EXPECT_EQ(store().art()->y(), 5);
    EXPECT_TRUE(store().art()->findPath("logoStore"));
    EXPECT_TRUE(app.clientLogged("SrvController >> getStore"));
    EXPECT_TRUE(app.clientLogged("send >> {m: \"ext\", cmd: \"store.findstoreitems\", params: {id: 2}}"));
}

// Every login, reconnection and match end asks again; the answer finds the store open.
TEST_F(FirstColourStoreTest, OpensOnceHoweverOftenNothingEquippedArrivesAndNeverOverAnAlert) {
    auto& top = *app.root()._clipTop;
    // The address is kept to tell the same store from a new one that merely looks alike.
    const auto* first = &store();
    orvex::SrvStoreBusiness::onInventoryEquipped(answer({}));
    orvex::SrvStoreBusiness::onInventoryEquipped(answer({}));
    EXPECT_EQ(top.numChildren(), 2u) << "one backdrop and one store";
    EXPECT_EQ(&store(), first);

    // This takes the art off the layer but leaves STORE set, so the next answer has to put the
    // store back beneath the alert.
    top.removeAllChildren();
    app.root().showAlertWarning("Read me");
    const auto alert = std::dynamic_pointer_cast<runtime::Container>(top.childByName("alert"));
    ASSERT_TRUE(alert);
    orvex::SrvStoreBusiness::onInventoryEquipped(answer({}));
    const auto storeArt = top.childByName("storeView");
    ASSERT_TRUE(storeArt);
    // A child with a higher index is drawn later and so lies on top.
    EXPECT_GT(*top.indexOf(alert.get()), *top.indexOf(storeArt.get())) << "the alert stays on top";
    const auto ok = alert->childByName("btnUnique");
    ASSERT_TRUE(ok);
    // The tap goes through the runtime and not straight to the button, so a store lying over the
    // alert would make this fail.
    app.runtime->queueTapOn(*ok);
    app.advance(100);
    EXPECT_FALSE(top.childByName("alert")) << "its button took the tap";
    EXPECT_TRUE(top.childByName("storeView"));
}

TEST_F(FirstColourStoreTest, ATapOnCloseShowsThePlaceholderPiece) {
    runtime::Event tap("tap");
    // The event marks a close by the player's tap. The next test closes without one and gets no
    // placeholder.
    store().onBtnClose(&tap);
    EXPECT_EQ(app.root()._clipTop->numChildren(), 0u);
    EXPECT_TRUE(own().ownPieceShown);
    ASSERT_TRUE(own().MY_SKIN_OBJ);
    EXPECT_EQ(own().MY_SKIN_OBJ->desc, "noSkin");
    EXPECT_FALSE(store().directToOneCollection);
    EXPECT_TRUE(store().initColorSelection);
}

TEST_F(FirstColourStoreTest, AClosingAfterABuyAsksForTheEquippedItemsOnce) {
    // The login has already logged such requests, so the test compares counts and does not look
    // for a first line.
    const auto asked = app.clientLines("store.equipped").size();
    store().SKIN_CHANGE = true;
    store().onBtnClose();
    EXPECT_FALSE(own().ownPieceShown) << "no tap: no placeholder";
    EXPECT_GT(app.clientLines("store.equipped").size(), asked);
    // Counted again because the first close may log more than one matching line; the second close
    // must add none.
    const auto afterFirst = app.clientLines("store.equipped").size();
    store().onBtnClose();
    EXPECT_EQ(app.clientLines("store.equipped").size(), afterFirst) << "the mark is cleared";
}

TEST(StoreViewCoins, InitCopiesTheLobbyCoinCounter) {
    ServerAppFixture app;
    auto& root = app.root();
    // The class has to be defined before the store view is built below, as the view makes its art
    // from it.
    root.myLoaderContext.library.defineClass("StoreViewArt", [] {
        auto art = std::make_shared<runtime::Clip>();
        auto coins = std::make_shared<runtime::Clip>();
        coins->setName("actualCoins");
        auto txt = std::make_shared<runtime::TextField>();
        txt->setName("txt1");
        coins->addChild(txt);
        art->addChild(coins);
        return art;
    });
    auto lobbyCoins =
        std::dynamic_pointer_cast<runtime::TextField>(root._clipLobby->findPath("userCoins.txt"));
    ASSERT_TRUE(lobbyCoins);
    lobbyCoins->setText("1234");
    orvex::StoreView store(root._clipTop, &root);
    // init reads the coins from this lobby, so it is set beforehand.
    store.LOBBY = root._clipLobby;
    EXPECT_EQ(store.art()->alpha(), 0);
    store.init(runtime::Rect::of(5, 5, 300, 400));
    auto own = std::dynamic_pointer_cast<runtime::TextField>(store.art()->findPath("actualCoins.txt1"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->text(), "1234");
    EXPECT_TRUE(app.clientLogged("StoreView >> init >> no controller"));
}

} // namespace
} // namespace app::testing
