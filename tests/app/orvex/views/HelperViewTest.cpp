/*
 * Drives the help screen the way a player does, from the lobby menu to the close button or the
 * back key, on the running app of the fixture. One test follows the two tabs through opening,
 * switching, closing and reopening; the other draws the tabs at two stage sizes in five languages
 * and looks for cut text. Both go through the same helpers, which need the screen to have been
 * opened first, and app time has to be advanced after a step before its result is checked.
 */
#include "orvex/views/HelperView.h"

#include "LobbyScreensFixture.h"
#include "ScreenSnapshot.h"
#include "runtime/display/Filter.h"

namespace orvex::test {
namespace {

class HelperViewTest : public LobbyScreensFixture {
protected:
    // Dereferences HELPER, so call it, or part(), only after openFromMenu().
    HelperView& screen() { return *app.root().HELPER; }
    std::shared_ptr<runtime::Node> part(const std::string& path) { return screen()._art->findPath(path); }
    void openFromMenu() {
        tapMenuEntry("btnHelper");
        app.advance(1200);
    }
    // Full colour has no matrix or the identity's; the grey look saturates at 0.1.
    bool greyed(const std::string& tab) {
        const auto* filter = part("tabs." + tab)->filterOf<runtime::ColorMatrixFilter>();
        // A tab without the filter counts as coloured, and the limit of 0.5 lies well above the
        // grey look's 0.1.
        return filter != nullptr && filter->saturation < 0.5;
    }
};

TEST_F(HelperViewTest, OpensOnHowToPlayAndTheSecondTabShowsHowToStart) {
    openFromMenu();
    ASSERT_TRUE(app.root().HELPER);
    EXPECT_TRUE(onTop(screen()._art));
    EXPECT_EQ(screen().tabShown(), 0);
    EXPECT_TRUE(part("howToPlay")->visible());
    EXPECT_FALSE(part("howToStart")->visible());
    EXPECT_FALSE(greyed("tab0"));
    EXPECT_TRUE(greyed("tab1")) << "the tab not on show is grey from the opening on";
    EXPECT_EQ(text(screen()._art, "howToPlay.txt1"), app.root().lang("HELP_HTP_1"));
    tap(part("tabs.tab1"));
    app.advance(1100);
    EXPECT_FALSE(part("howToPlay")->visible());
    EXPECT_TRUE(part("howToStart")->visible());
    EXPECT_TRUE(greyed("tab0"));
    EXPECT_FALSE(greyed("tab1"));
    EXPECT_EQ(text(screen()._art, "howToStart.playNow.pressToTxt"), "TAP TO");
    // A second tap on the tab already shown must neither hide its page nor go back to the first.
    tap(part("tabs.tab1"));
    EXPECT_TRUE(part("howToStart")->visible()) << "the tab on show stays";
    tap(part("btnClose"));
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    // The screen was closed on its second tab, so a 0 here proves that opening resets the tab
    // instead of keeping the last one.
    openFromMenu();
    EXPECT_EQ(screen().tabShown(), 0) << "every opening starts on the first tab";
    pressBack();
    EXPECT_TRUE(app.root()._clipTop->children().empty());
}

TEST_F(HelperViewTest, SnapshotsOfBothTabsInEveryLanguageCutNoText) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{450, 800}}) {
        resize(width, height);
        for (const std::string language : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
            // The language changes while the screen is closed, and the screen is then opened anew
            // for each language.
            useLanguage(language);
            openFromMenu();
            for (int tab = 0; tab < HelperView::tabCount; ++tab) {
                // Gives names such as help0-en_US-720x1280, so no two snapshots of the run share
                // one.
                const auto name = "help" + std::to_string(tab) + "-" + language + "-" +
                                  std::to_string(width) + "x" + std::to_string(height);
                SCOPED_TRACE(name);
                screen().showTab(tab);
                app.advance(1100);
                ScreenSnapshot shot(app.runtime->stage(), name);
                const auto page = part(tab == 0 ? "howToPlay" : "howToStart");
                EXPECT_TRUE(shot.drawnAt(*page));
                EXPECT_TRUE(shot.drawnAt(*part("tabs.tab" + std::to_string(tab))));
                EXPECT_FALSE(text(page, tab == 0 ? "txt3a" : "txt1b").empty());
                EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
            }
            // Closed by a direct call so that the next round can open it again from the lobby
            // menu.
            screen().onBtnClose();
        }
    }
}

} // namespace
} // namespace orvex::test
