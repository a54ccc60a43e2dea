/*
 * Plays a new buyer through the store against an in-process server: taps go to the client's art,
 * and the results are read both from the screens' texts and from the server's accounts and items.
 * SetUp registers the player and waits for the lobby, and each test then has to pass the
 * first-colour choice before the ordinary shop can be used. Client and server need time to
 * exchange messages, so steps that depend on a reply poll with runUntil instead of checking at
 * once. The snapshot tests reuse the same flow at two stage sizes, switch through five languages
 * and write a picture of each screen.
 */
#include "LanguageTable.h"
#include "OwnSkin.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/ServerAppFixture.h"
#include "orvex/views/GetCoinsView.h"
#include "orvex/views/InventoryView.h"
#include "orvex/views/StoreView.h"
#include "render/Renderer.h"
#include "runtime/display/TextField.h"
#include "server/AccountStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace app::testing {
namespace {

using orvex::test::ServerAppFixture;

// Null when the path leads nowhere or to something that is not a container.
std::shared_ptr<runtime::Container> containerAt(const runtime::Container& in, std::string_view path) {
    return std::dynamic_pointer_cast<runtime::Container>(in.findPath(path));
}

// A missing field reads as an empty string, so a wrong path shows up as a failed comparison with
// the expected text and not as a crash.
std::string textAt(const runtime::Container& in, std::string_view path) {
    auto field = std::dynamic_pointer_cast<runtime::TextField>(in.findPath(path));
    return field ? field->text() : std::string();
}

// A new player in the lobby of the in-process server, who meets the store first.
class StoreFlowTest : public ::testing::Test {
protected:
    // Virtual so that the parameterised tests can supply their own size. It is called from SetUp
    // and not from a constructor, so the override is the one that runs.
    virtual std::pair<int, int> stageSize() const { return {450, 800}; }
    void SetUp() override {
        // The store's pages count only what the buyer buys here.
        app.stopServer();
        // Set while the server is down, so that the server started next runs with it.
        app.starterSkills = false;
        app.startServer();
        // The stage gets its size before the client is created, because the layout depends on it:
        // a narrow stage shows 4 tiles to a page.
        app.runtime->stage().resize(stageSize().first, stageSize().second);
        auto& root = app.root();
        root.platform = "ORVEX";
        root.registerMode = true;
        root.par_userName = "buyer";
        root.par_pwd = "pw-buyer-secret";
        root.par_lang = "en_US";
        app.newController();
        // The nickname may be sent only once the client has logged that it is being asked for one.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
        root._srv->sendNewUser("buyer");
        ASSERT_TRUE(app.runUntil([&] {
            // The server object is tested before its room is read, as this runs again and again
            // while the connection is still being set up. An empty result from the check means
            // that nothing is left to wait for.
            return root._srv && root._srv->LOBBY_ROOM &&
                   orvex::LobbyController::checkAllFunctionsToSetLobbyAsReady().empty();
        }));
    }

    // The layer that holds the screens and pop-ups. Tests look here for itemDescription,
    // successBuy, dailyPopUp and alert, and expect it to be empty once everything is closed.
    runtime::Container& top() { return *app.root()._clipTop; }
    // Dereferences STORE without a check, so call it only after the store exists. Right after
    // SetUp that means polling STORE first, as chooseFirstColour() does.
    orvex::StoreView& store() { return *app.root().STORE; }
    std::int64_t account() { return app.server->accounts().findByName("buyer")->id; }
    // The server's own count, read afresh on each call. The number on the store screen can lag
    // behind it.
    std::int64_t coins() { return app.server->accounts().findById(account())->coins; }

    // The assertions are fatal only inside this helper: on a null or hidden node it records a
    // failure and returns, and the calling test goes on. The advance gives the queued tap time to
    // be handled before the caller looks at the result.
    void tap(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        ASSERT_TRUE(node->visible());
        app.runtime->queueTapOn(*node);
        app.advance(100);
    }
    // The tiles or banners of the page on show in an area of a screen's art.
    std::vector<std::shared_ptr<runtime::Node>> shown(const runtime::Container& art, std::string_view area) {
        // Each child of the area is a page, and hidden pages are skipped: with three pages of four
        // tiles the result is the four on show. It is empty when the area is missing, and it keeps
        // child order, which openCollection() uses as the banner's index.
        std::vector<std::shared_ptr<runtime::Node>> out;
        auto holder = containerAt(art, area);
        for (std::size_t p = 0; holder && p < holder->numChildren(); ++p) {
            auto page = std::dynamic_pointer_cast<runtime::Container>(holder->childAt(p));
            for (std::size_t i = 0; page && page->visible() && i < page->numChildren(); ++i) {
                out.push_back(page->childAt(i));
            }
        }
        return out;
    }
    std::shared_ptr<runtime::Node> tileTitled(const runtime::Container& art, std::string_view area,
                                              const std::string& title) {
        // Searches only the page on show, so an item on a later page gives null. Titles are
        // compared whole.
        for (const auto& tile : shown(art, area)) {
            if (textAt(*std::static_pointer_cast<runtime::Container>(tile), "title") == title) {
                return tile;
            }
        }
        return nullptr;
    }
    // Looks at direct children of the top layer only. False means the pop-up did not appear before
    // runUntil gave up.
    bool waitFor(std::string_view name) {
        return app.runUntil([&] { return top().childByName(name) != nullptr; });
    }
    // Taps an item's tile, then BUY in its details.
    void buy(const std::string& title) {
        // Returns once BUY is tapped, without waiting for the answer. The caller waits for what it
        // expects: successBuy when the purchase goes through, or an alert when it is refused.
        auto tile = tileTitled(*store().art(), "itemsContainer", title);
        tap(tile);
        ASSERT_TRUE(waitFor("itemDescription"));
        auto details = containerAt(top(), "itemDescription");
        EXPECT_EQ(textAt(*details, "title"), title);
        tap(details->findPath("btnBuy"));
    }
    // Takes the player from the forced first choice to an empty lobby. The order follows the
    // client: buy, wait until the own skin turns green, confirm, then close the daily coins that
    // appear after it. Other tests call this first, because until it is done the store offers
    // nothing but colours.
    void chooseFirstColour() {
        ASSERT_TRUE(app.runUntil([&] {
            return app.root().STORE && !shown(*store().art(), "itemsContainer").empty();
        })) << "the first-colour store shows the colours";
        buy("Green");
        ASSERT_TRUE(waitFor("successBuy"));
        ASSERT_TRUE(app.runUntil([&] {
            return app.root().ownSkin().MY_SKIN_OBJ &&
                   app.root().ownSkin().MY_SKIN_OBJ->storeGraphic == "assets/collections/items/green";
        }));
        tap(containerAt(top(), "successBuy")->findPath("btnBuy"));
        ASSERT_TRUE(waitFor("dailyPopUp")) << "the daily coins follow the first colour";
        tap(containerAt(top(), "dailyPopUp")->findPath("btnClose"));
    }
    // The shop from the menu, on a tab, then the collection of one of its banners.
    void openCollection(int tab, std::size_t banner) {
        app.root().onBtnShopClick();
        ASSERT_TRUE(app.runUntil([&] { return !shown(*store().art(), "container").empty(); }));
        // The shop opens on tab 0, so only the other tabs need a tap. For example, (1, 0) taps
        // btn1 and then the first banner, which leads to the skins, while (1, 1) leads to the
        // colours.
        if (tab != 0) {
            tap(store().art()->findPath("btnContainer.btn" + std::to_string(tab)));
        }
        // Read after the tab is tapped, since the banners on show change with the tab.
        auto banners = shown(*store().art(), "container");
        ASSERT_LT(banner, banners.size());
        tap(banners[banner]);
        ASSERT_FALSE(shown(*store().art(), "itemsContainer").empty());
    }
    // Some text on the top layer must equal the translation exactly; a text that merely contains
    // it does not count. An alert left open still matches, so tests remove it before the next
    // step.
    bool alertSays(const std::string& key) {
        const auto texts = app.topTexts();
        return std::find(texts.begin(), texts.end(), app.root().lang(key)) != texts.end();
    }
    // The inventory from the menu, on a tab.
    runtime::Container& openInventory(int tab) {
        app.root().onBtnInventoryClick();
        auto& art = *app.root().INVENTORY->art();
        // Waits for the tab buttons to become visible, as tap() refuses a hidden node. EXPECT is
        // used because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(app.runUntil([&] { return art.findPath("btnContainer")->visible(); }));
        tap(art.findPath("btnContainer.btn" + std::to_string(tab)));
        return art;
    }
    // The names of this player's items of one kind that the server counts as in use. It says
    // nothing about what the client shows; ownGraphic() covers that side.
    std::vector<std::string> inUse(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& item : app.server->modules().context().items.inUse(account())) {
            if (item.kind == kind) {
                out.push_back(item.name);
            }
        }
        return out;
    }
    // The picture of the skin the client believes it wears, or an empty string while it has none.
    // It follows the server with a delay, so tests poll it.
    std::string ownGraphic() {
        const auto& own = app.root().ownSkin().MY_SKIN_OBJ;
        return own ? own->storeGraphic : std::string();
    }
    ServerAppFixture app;
};

TEST_F(StoreFlowTest, ANewPlayerChoosesAFirstColourAndThePieceWearsIt) {
    ASSERT_TRUE(
        app.runUntil([&] { return app.root().STORE && !shown(*store().art(), "itemsContainer").empty(); }));
    EXPECT_TRUE(store().initColorSelection);
    EXPECT_EQ(textAt(*store().art(), "collectionName.txt"), app.root().lang("CHOOSE_YOUR_COLOR"));
    EXPECT_FALSE(store().art()->findPath("btnClose")->visible()) << "only a purchase leaves the choice";
    EXPECT_FALSE(store().art()->findPath("btnGoBack")->visible());
    EXPECT_EQ(shown(*store().art(), "itemsContainer").size(), 4u) << "4 tiles on a narrow screen";
    EXPECT_TRUE(store().art()->findPath("rightArrow")->visible());
    // With 4 tiles to a page, three pages stand for 9 to 12 colours.
    EXPECT_EQ(textAt(*store().art(), "pagesNText.txt"), "1/3");

    // Read before the purchase, so the comparison below covers the whole first choice, the daily
    // pop-up included.
    const auto before = coins();
    chooseFirstColour();
    EXPECT_EQ(coins(), before) << "green is free";
    EXPECT_EQ(top().numChildren(), 0u) << "the success pop-up's OK clears the choice away";
    EXPECT_FALSE(app.root().registerModeProccess);
}

TEST_F(StoreFlowTest, EachTabShowsItsOwnCollections) {
    chooseFirstColour();
    // The first count is taken without tapping a tab, so it also checks which tab the shop opens
    // on.
    app.root().onBtnShopClick();
    ASSERT_TRUE(app.runUntil([&] { return !shown(*store().art(), "container").empty(); }));
    EXPECT_EQ(shown(*store().art(), "container").size(), 1u) << "skills";
    tap(store().art()->findPath("btnContainer.btn1"));
    EXPECT_EQ(store().COLLECTION_TYPE, 1);
    EXPECT_EQ(shown(*store().art(), "container").size(), 2u) << "colours and skins";
    tap(store().art()->findPath("btnContainer.btn2"));
    EXPECT_EQ(shown(*store().art(), "container").size(), 1u) << "energy";
}

TEST_F(StoreFlowTest, ABuyWithEnoughCoinsCostsItsPriceAndTheSkinIsWorn) {
    chooseFirstColour();
    // Taken after the first colour is settled, so the difference of 150 belongs to this purchase
    // alone.
    const auto before = coins();
    openCollection(1, 0);
    EXPECT_EQ(textAt(*store().art(), "collectionName.txt"), "Skins");
    buy("Classic");
    ASSERT_TRUE(waitFor("successBuy"));
    EXPECT_EQ(textAt(*containerAt(top(), "successBuy"), "title"), "Classic");
    EXPECT_EQ(coins(), before - 150);
    EXPECT_EQ(inUse("skin"), std::vector<std::string>{"skin1"});
    ASSERT_TRUE(app.runUntil([&] {
        return textAt(*store().art(), "actualCoins.txt1") == std::to_string(before - 150);
    })) << "the store's counter follows the server's count";
    tap(containerAt(top(), "successBuy")->findPath("btnBuy"));
    EXPECT_TRUE(store().onScreen()) << "outside the first-colour choice the OK closes the pop-up alone";
    // Counted just before the store is closed, to isolate what closing it causes. The new count is
    // read only after the skin has changed on the client, when the refresh must have been
    // answered; a second request would make it asked + 2.
    const auto asked = app.serverLines("store.equipped").size();
    tap(store().art()->findPath("btnClose"));
    EXPECT_EQ(top().numChildren(), 0u);
    ASSERT_TRUE(app.runUntil([&] { return ownGraphic() == "assets/collections/items/skin1"; }));
    EXPECT_EQ(app.serverLines("store.equipped").size(), asked + 1) << "one refresh after the buy";
}

TEST_F(StoreFlowTest, ARefusedBuySaysWhyAndChangesNothing) {
    chooseFirstColour();
    openCollection(1, 1);
    buy("Green");
    ASSERT_TRUE(app.runUntil([&] { return alertSays("ITEM_ALREADY_INVENTORY"); }));
    EXPECT_FALSE(alertSays("GET_MORE")) << "an owned colour is no lack of coins";
    // Removes the refusal, so its texts cannot satisfy or spoil the alert checks that follow.
    app.root().onRemoveTopPopup();

    // Adding the negative balance plus 30 leaves exactly 30 whatever the player had: with 500
    // coins it adds -470.
    ASSERT_TRUE(app.server->accounts().addCoins(account(), -coins() + 30));
    openCollection(1, 0);
    buy("Viking");
    ASSERT_TRUE(app.runUntil([&] { return alertSays("NOT_ENOUGH_COINS_MSG"); }));
    EXPECT_TRUE(alertSays("GET_MORE"));
    EXPECT_EQ(coins(), 30);
    // A refusal must leave no trace on either side: the server has no skin in use, and the store
    // has not marked the look as changed.
    EXPECT_TRUE(inUse("skin").empty());
    EXPECT_FALSE(store().SKIN_CHANGE);
    tap(top().findPath("alert.btn01"));
    ASSERT_TRUE(app.root().GETCOINS) << "get-more leads to the free coins";
    EXPECT_TRUE(app.root().GETCOINS->art()->stage());
    EXPECT_TRUE(store().onScreen()) << "over the store";
    app.root().onRemoveTopPopup();

    // Raises the balance from 30 to 1030, so that the next refusal comes from the level and not
    // from a lack of coins. The final count of 1030 shows that nothing was charged.
    ASSERT_TRUE(app.server->accounts().addCoins(account(), 1000));
    openCollection(2, 0);
    buy("Energy 70");
    ASSERT_TRUE(app.runUntil([&] { return alertSays("msgServer26"); })) << "a level too low says so";
    EXPECT_FALSE(alertSays("GET_MORE"));
    EXPECT_EQ(coins(), 1030);
    EXPECT_TRUE(inUse("energy").empty());
}

TEST_F(StoreFlowTest, UseAndUnuseChangeThePieceAndTheSkillsOfTheNextMatch) {
    chooseFirstColour();
    openCollection(1, 0);
    buy("Classic");
    ASSERT_TRUE(waitFor("successBuy"));
    app.root().onRemoveTopPopup();
    openCollection(0, 0);
    buy("Anvil");
    ASSERT_TRUE(waitFor("successBuy"));
    app.root().onRemoveTopPopup();
    // Buying is enough to put the skill in use; no tap in the inventory comes before this check.
    ASSERT_EQ(inUse("skill"), std::vector<std::string>{"Anvil"}) << "a bought skill joins the bag";

    auto* skills = &openInventory(0);
    auto anvil = tileTitled(*skills, "itemsContainer", "Anvil");
    ASSERT_TRUE(anvil);
    EXPECT_EQ(textAt(*std::static_pointer_cast<runtime::Container>(anvil), "btnUse.useTxt"),
              app.root().lang("IN_USE"));
    EXPECT_EQ(textAt(*std::static_pointer_cast<runtime::Container>(anvil), "remGames.countTxt"), "3");
    // A tap on a tile toggles it: an item in use is taken out, and one out of use is put in. The
    // same tap on Classic further down works in both directions.
    tap(anvil);
    ASSERT_TRUE(app.runUntil([&] {
        // The tile is looked up anew on each poll, because the list that arrives redraws the tiles
        // and the pointer found earlier may no longer be the one on show.
        auto tile = tileTitled(*skills, "itemsContainer", "Anvil");
        return tile && textAt(*std::static_pointer_cast<runtime::Container>(tile), "btnUse.useTxt") ==
                           app.root().lang("USE");
    })) << "the list that follows redraws the tile";
    EXPECT_TRUE(inUse("skill").empty()) << "the next match deals no anvil";

    tap(skills->findPath("btnContainer.btn1"));
    auto classic = tileTitled(*skills, "itemsContainer", "Classic");
    ASSERT_TRUE(classic);
    tap(classic);
    // The server has to drop the skin before the inventory is closed. The look on the client is
    // compared only after closing.
    ASSERT_TRUE(app.runUntil([&] { return inUse("skin").empty(); }));
    tap(skills->findPath("btnClose"));
    ASSERT_TRUE(app.runUntil([&] { return ownGraphic() == "assets/collections/items/green"; }))
        << "without the skin the piece wears its colour";

    auto& looks = openInventory(1);
    tap(tileTitled(looks, "itemsContainer", "Classic"));
    // Putting the skin back in use is the reverse of the step above, and it starts from an
    // inventory opened again, directly on tab 1.
    ASSERT_TRUE(app.runUntil([&] { return inUse("skin") == std::vector<std::string>{"skin1"}; }));
    tap(looks.findPath("btnClose"));
    ASSERT_TRUE(app.runUntil([&] { return ownGraphic() == "assets/collections/items/skin1"; }));
}

// Every store screen with real items, in each language, drawn for a person
// to look at; each picture must show its screen's texts and items.
class StoreSnapshotTest : public StoreFlowTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The pair from the instantiation at the end, as width and height.
    std::pair<int, int> stageSize() const override { return GetParam(); }

    // Swaps the client's language table for the one parsed from the data folder. Call it before
    // opening a screen, so that the screen is built with the new texts. The code is remembered
    // only after a successful parse and becomes part of the picture's file name.
    void useLanguage(const std::string& code) {
        std::ifstream file(app.dataRoot / "data" / (code + ".xml"));
        std::stringstream xml;
        xml << file.rdbuf();
        std::string error;
        auto table = LanguageTable::parse(xml.str(), error);
        ASSERT_TRUE(table) << code << ": " << error;
        app.root().XMLLang = std::make_shared<const LanguageTable>(std::move(*table));
        language_ = code;
    }
    // Writes the picture; true when the node's middle is drawn over the stage's background.
    bool snapshot(const std::string& screen, const runtime::Node& drawn) {
        // Time passes before the drawing, so callers can ask for a picture right after opening a
        // screen.
        app.advance(1500);
        const auto& stage = app.runtime->stage();
        render::Renderer renderer(static_cast<int>(stage.stageWidth()),
                                  static_cast<int>(stage.stageHeight()));
        renderer.setBackground(0x000000);
        renderer.draw(stage);
        std::filesystem::create_directories(STORE_SNAPSHOT_DIR);
        const auto name =
            "store-" + screen + "-" + language_ + "-" + std::to_string(stageSize().first) + ".png";
        EXPECT_TRUE(renderer.image().writePng(std::filesystem::path(STORE_SNAPSHOT_DIR) / name));
        // Bounds taken against no node are used as stage coordinates, which match the picture's
        // pixels because the renderer has the stage's size. A box at x 100 with width 50 is
        // sampled at x 125.
        const auto box = drawn.boundsIn(nullptr);
        const auto p = renderer.image().pixel(static_cast<int>(box.x + box.width / 2),
                                              static_cast<int>(box.y + box.height / 2));
        // The background is black, so any colour in the sum means something was drawn at that
        // point. A node whose middle is pure black would count as not drawn.
        return p.r + p.g + p.b > 0;
    }
    // Puts an item straight into the player's bag on the server, with no purchase and no coins
    // spent. The name also forms the path of its picture, so it must be the name of an existing
    // graphic. A result of 0 counts as failure.
    void give(int itemId, const std::string& kind, const std::string& name, bool on, int uses = 0) {
        server::ItemStore::Item item;
        item.itemId = itemId;
        item.kind = kind;
        item.name = name;
        item.graphic = "assets/collections/items/" + name;
        item.inUse = on;
        item.remUses = uses;
        ASSERT_NE(app.server->modules().context().items.give(account(), item), 0);
    }
    std::string language_;
};

TEST_P(StoreSnapshotTest, EveryStoreScreenShowsItsTextsAndItems) {
    chooseFirstColour();
    // The skin is given out of use, so its inventory tile must offer USE further down.
    give(402, "skin", "bunny", false);
    give(710, "skill", "invisible", true, 2);
    give(801, "energy", "energy50", true);
    // One player goes through all five languages and buys an Anvil in each, so the balance has to
    // cover five purchases.
    ASSERT_TRUE(app.server->accounts().addCoins(account(), 5000));
    for (const auto* code : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
        SCOPED_TRACE(code);
        useLanguage(code);
        app.root().onBtnShopClick();
        ASSERT_TRUE(app.runUntil([&] { return !shown(*store().art(), "container").empty(); }));
        EXPECT_EQ(textAt(*store().art(), "logoStore.txt"), app.root().lang("WELCOME_STORE"));
        EXPECT_EQ(textAt(*store().art(), "btnContainer.btn1.txt"), app.root().lang("SKINS"));
        EXPECT_TRUE(snapshot("collections", *shown(*store().art(), "container").front()));

        tap(store().art()->findPath("btnContainer.btn1"));
        tap(shown(*store().art(), "container").front());
        // Found by the same title in every language: item names stay as they are, while the labels
        // around them are translated.
        const auto bunny = tileTitled(*store().art(), "itemsContainer", "Bunny");
        ASSERT_TRUE(bunny);
        EXPECT_EQ(textAt(*std::static_pointer_cast<runtime::Container>(bunny), "discount.txt"), "240");
        EXPECT_TRUE(snapshot("tiles", *bunny));

        tap(bunny);
        ASSERT_TRUE(waitFor("itemDescription"));
        auto details = containerAt(top(), "itemDescription");
        EXPECT_EQ(textAt(*details, "btnBuy.txt"), app.root().lang("BUY"));
        EXPECT_TRUE(snapshot("details", *details->findPath("btnBuy")));
        tap(details->findPath("btnClose"));

        // Leads back from the tiles to the banners, so that the skills tab can be chosen and its
        // first banner tapped.
        tap(store().art()->findPath("btnGoBack"));
        tap(store().art()->findPath("btnContainer.btn0"));
        tap(shown(*store().art(), "container").front());
        // The second and later rounds buy a skill the player already has, and that must succeed
        // again, unlike an owned colour, which is refused.
        buy("Anvil");
        ASSERT_TRUE(waitFor("successBuy"));
        auto success = containerAt(top(), "successBuy");
        EXPECT_EQ(textAt(*success, "txt0"), app.root().lang("THIS_IS_YOURS"));
        EXPECT_TRUE(snapshot("success", *success->findPath("btnBuy")));
        app.root().onRemoveTopPopup();

        auto& skills = openInventory(0);
        EXPECT_EQ(textAt(skills, "logoInventory.txt"), app.root().lang("MY_INVENTORY"));
        const auto anvil = tileTitled(skills, "itemsContainer", "Anvil");
        ASSERT_TRUE(anvil);
        EXPECT_TRUE(snapshot("inventory-skills", *anvil));
        tap(skills.findPath("btnContainer.btn1"));
        const auto owned = tileTitled(skills, "itemsContainer", "Bunny");
        ASSERT_TRUE(owned);
        EXPECT_EQ(textAt(*std::static_pointer_cast<runtime::Container>(owned), "btnUse.useTxt"),
                  app.root().lang("USE"));
        EXPECT_TRUE(snapshot("inventory-looks", *owned));
        app.root().onRemoveTopPopup();

        app.root().onBtnCoinClick();
        auto& coinsScreen = *app.root().GETCOINS->art();
        EXPECT_EQ(textAt(coinsScreen, "supplier.txt0"), app.root().lang("FREE_COINS"));
        EXPECT_TRUE(snapshot("free-coins", *coinsScreen.findPath("supplier")));
        // Called directly, so the pop-up can be drawn without an offer being completed.
        app.root().GETCOINS->showOfferComplete("rewardo", 25);
        ASSERT_TRUE(top().findPath("alert"));
        EXPECT_TRUE(snapshot("offer-complete", *top().findPath("alert")));
        app.root().onRemoveTopPopup();
    }
}

// The width names each run, giving the suffixes 450 and 720. Test names must be unique, and the
// width also goes into the picture's file name, so a further size needs a width of its own.
INSTANTIATE_TEST_SUITE_P(BothSizes, StoreSnapshotTest,
                         ::testing::Values(std::pair{450, 800}, std::pair{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.first); });

} // namespace
} // namespace app::testing
