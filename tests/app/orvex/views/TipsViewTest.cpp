/*
 * Shows the promotional tips over the lobby and follows their two ways out: the main button, which
 * leads to the store, and the close button, which leads nowhere. Both tips share one allowance per
 * run, so each test relies on a freshly started app.
 */
#include "orvex/views/TipsView.h"

#include "LobbyScreensFixture.h"
#include "ScreenSnapshot.h"
#include "orvex/views/StoreView.h"
#include "orvex/views/UsersView.h"

namespace orvex::test {
namespace {

using TipsViewTest = LobbyScreensFixture;

// Gives null both for an empty top layer and for a last child that is not a container.
std::shared_ptr<runtime::Container> topTip(app::ZiboMobileiOS& root) {
    const auto& top = root._clipTop->children();
    return top.empty() ? nullptr : std::dynamic_pointer_cast<runtime::Container>(top.back());
}

TEST_F(TipsViewTest, ATipClosesWhatIsOpenShowsOnceARunAndItsButtonOpensTheStoreOnItsCollection) {
    auto& root = app.root();
    root.onBtnUsersClick();
    app.advance(1200);
    root.showTipHeroes();
    EXPECT_FALSE(onTop(root.USERS->_art)) << "a tip closes the screen under it";
    const auto tip = topTip(root);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->fieldOr<std::string>("className", ""), "TipHeroes");
    EXPECT_NEAR(tip->height(), 400, 1) << "half the device's height";
    ScreenSnapshot shot(app.runtime->stage(), "tip-heroes-450x800");
    EXPECT_TRUE(shot.drawnAt(*tip->childByName("btnUnique")));
    // Dropped so that a store found after the tap must have been made by the button.
    root.STORE.reset();
    tap(tip->childByName("btnUnique"));
    ASSERT_TRUE(root.STORE);
    EXPECT_TRUE(root.STORE->directToOneCollection);
    EXPECT_EQ(root.STORE->DIRECT_COLLECTION_ID, TipsView::heroesCollection);
    // The layer has to be empty first, or the old tip would hide whether a second one appeared.
    root.removeBackground(*root._clipTop);
    root.showTipXmas();
    EXPECT_TRUE(root._clipTop->children().empty()) << "one tip a run";
}

TEST_F(TipsViewTest, TheCloseButtonOpensNothing) {
    auto& root = app.root();
    root.showTipXmas();
    const auto tip = topTip(root);
    ASSERT_TRUE(tip);
    ScreenSnapshot shot(app.runtime->stage(), "tip-xmas-450x800");
    EXPECT_TRUE(shot.drawnAt(*tip->childByName("btnClose")));
    root.STORE.reset();
    tap(tip->childByName("btnClose"));
    EXPECT_TRUE(root._clipTop->children().empty());
    EXPECT_FALSE(root.STORE);
}

} // namespace
} // namespace orvex::test
